#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QTextStream>

#include <cstdio>

namespace desktop {

namespace {

// Qt's own options: QGuiApplication's, its X11 platform's and QApplication's,
// which QApplication takes out of the arguments when it is made. They are
// declared here so that the parser passes over them and their values, instead
// of refusing them or reading -platform as the short options -p -l -a ...
constexpr const char *QtValueOptions[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowtitle",
    "title",
    "qwindowicon",
    "icon",
    "session",
    "display",
    "name",
    "visual",
    "style",
    "stylesheet",
    "qmljsdebugger",
};
constexpr const char *QtFlagOptions[] = {"reverse", "widgetcount", "sync", "nograb", "dograb"};

// The parser of the programs' arguments with their two options and Qt's.
struct Reader {
    QCommandLineParser Parser;
    QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption Version{{QStringLiteral("v"), QStringLiteral("version")}};
    bool Parsed = false;

    explicit Reader(const QStringList &arguments)
    {
        // Qt's options are words after a single dash, as -platform.
        Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        Parser.addOption(Help);
        Parser.addOption(Version);
        for (const char *name : QtValueOptions) {
            QCommandLineOption option(QString::fromLatin1(name), QString(),
                                      QStringLiteral("value"));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            Parser.addOption(option);
        }
        for (const char *name : QtFlagOptions) {
            QCommandLineOption option(QString::fromLatin1(name));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            Parser.addOption(option);
        }
        Parsed = Parser.parse(arguments);
    }

    bool Refuses() const { return !Parsed || !Parser.positionalArguments().isEmpty(); }
};

// The argument that named the unknown option name, as the user typed it.
QString AsGiven(const QStringList &arguments, const QString &name)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        QString bare = argument;
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        if (bare.section(QLatin1Char('='), 0, 0) == name)
            return argument;
    }
    return QStringLiteral("--") + name;
}

}  // namespace

CommandLine::CommandLine(int argc, const char *const *argv)
{
    for (int i = 0; i < argc; ++i)
        arguments_ << QString::fromLocal8Bit(argv[i]);
    const Reader reader(arguments_);
    opensWindow_ = !reader.Refuses() && !reader.Parser.isSet(reader.Help)
                   && !reader.Parser.isSet(reader.Version);
}

bool CommandLine::OpensWindow() const
{
    return opensWindow_;
}

int CommandLine::Answer(const QString &description) const
{
    // Parsed again now that the texts can be in the user's language.
    const Reader reader(arguments_);
    const QString program = QCoreApplication::applicationName();
    if (reader.Refuses()) {
        QString refusal;
        if (const QStringList unknown = reader.Parser.unknownOptionNames(); !unknown.isEmpty())
            refusal = tr("неизвестный параметр %1").arg(AsGiven(arguments_, unknown.constFirst()));
        else if (const QStringList extra = reader.Parser.positionalArguments(); !extra.isEmpty())
            refusal = tr("лишний аргумент %1").arg(extra.constFirst());
        else
            refusal = reader.Parser.errorText();
        QTextStream(stderr) << program << ": " << refusal << '\n'
                            << tr("Список параметров: %1 --help").arg(program) << '\n';
        return RefusedStatus;
    }
    QTextStream out(stdout);
    if (reader.Parser.isSet(reader.Help)) {
        out << tr("Использование: %1 [параметры]").arg(program) << '\n'
            << description << "\n\n"
            << tr("Параметры:") << '\n'
            << "  -h, --help     " << tr("показать эту справку и выйти") << '\n'
            << "  -v, --version  " << tr("показать версию программы и выйти") << "\n\n"
            << tr("Принимаются и общие параметры программ на Qt, например -platform и -display.")
            << '\n';
        return 0;
    }
    out << program << ' ' << QStringLiteral(PROGRAM_VERSION) << '\n';
    return 0;
}

}  // namespace desktop
