// The sound player's rule, through an output that only records: the file its
// finder names at each cue, silence for a cue without one, and one cue at a
// time. Then the real output without a sound server, and the WAV files it reads.
#include "sound_player.h"
#include "wav_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <memory>

using namespace huntfield;

namespace {

// Remembers every file it was asked to start, which of them still sound, and
// the most that ever sounded together.
class RecordingOutput final : public SoundOutput {
public:
    QStringList started;
    QStringList sounding;
    qsizetype mostAtOnce = 0;

    std::unique_ptr<Sound> Start(const QString &path) override
    {
        started << path;
        sounding << path;
        mostAtOnce = std::max(mostAtOnce, sounding.size());
        return std::make_unique<Playing>(*this, path);
    }

private:
    class Playing final : public Sound {
    public:
        Playing(RecordingOutput &output, QString path) : output_(output), path_(std::move(path)) {}
        ~Playing() override { output_.sounding.removeOne(path_); }

    private:
        RecordingOutput &output_;
        QString path_;
    };
};

// The file of a cue below dir: dir/wav/<name>.wav where it is a file.
SoundPlayer::CueFinder CuesIn(const QString &dir)
{
    return [dir](const QString &name) {
        const QFileInfo file(QDir(dir).filePath(QStringLiteral("wav/%1.wav").arg(name)));
        return file.isFile() ? file.absoluteFilePath() : QString();
    };
}

// A player on a recording output, and that output.
struct Recorded {
    explicit Recorded(const QString &dir)
        : player(CuesIn(dir), std::unique_ptr<SoundOutput>(output))
    {}
    RecordingOutput *output = new RecordingOutput;
    SoundPlayer player;
};

QByteArray Le16(std::uint16_t v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray Le32(std::uint32_t v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray Chunk(const char *id, const QByteArray &body)
{
    QByteArray c = QByteArray(id) + Le32(static_cast<std::uint32_t>(body.size())) + body;
    if (body.size() % 2 != 0)
        c += '\0';
    return c;
}

QByteArray Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    const auto align = static_cast<std::uint16_t>(channels * bits / 8);
    return Chunk("fmt ", Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align)
                             + Le16(bits));
}

QByteArray Riff(const QByteArray &chunks)
{
    return "RIFF" + Le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// 0.01 s of a quiet 16-bit mono tone.
QByteArray TinyWav()
{
    QByteArray samples;
    for (int i = 0; i < 220; ++i)
        samples += Le16(static_cast<std::uint16_t>((i % 20) * 100));
    return Riff(Fmt(1, 1, 22050, 16) + Chunk("data", samples));
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class SoundPlayerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void PlaysTheFileItsFinderNames();
    void NewCueStopsThePlayingOne();
    void WithoutSoundServerSilentAtOnce();
    void ReadsWavFiles_data();
    void ReadsWavFiles();
};

void SoundPlayerTest::initTestCase()
{
    // No sound server, whatever this machine runs: the real output must cope.
    qputenv("PULSE_SERVER", QFile::encodeName(QDir::temp().filePath("no-such-sound-server")));
}

void SoundPlayerTest::PlaysTheFileItsFinderNames()
{
    // The finder is asked at each cue: a file that comes later plays, one that
    // goes is silence, and the cue is remembered either way.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Recorded r(dir.path());
    r.player.Prepare("end");
    r.player.Play("end");
    QCOMPARE(r.player.LastCue(), QStringLiteral("end"));
    QVERIFY(r.output->started.isEmpty());
    QVERIFY(QDir(dir.path()).mkdir("wav"));
    WriteFile(dir.filePath("wav/end.wav"), TinyWav());
    r.player.Play("end");
    QVERIFY(QFile::remove(dir.filePath("wav/end.wav")));
    r.player.Play("end");
    QCOMPARE(r.output->started, QStringList{dir.filePath("wav/end.wav")});
    QVERIFY(r.output->sounding.isEmpty());
}

void SoundPlayerTest::NewCueStopsThePlayingOne()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("wav"));
    for (const char *cue : {"click2", "buljk", "Quest"})
        WriteFile(dir.filePath(QStringLiteral("wav/%1.wav").arg(cue)), TinyWav());
    const auto file = [&](const char *cue) {
        return dir.filePath(QStringLiteral("wav/%1.wav").arg(cue));
    };

    auto r = std::make_unique<Recorded>(dir.path());
    // A treasure's opening: only the last cue of the event sounds on.
    for (const char *cue : {"click2", "buljk", "Quest"})
        r->player.Play(cue);
    QCOMPARE(r->output->started.size(), 3);
    QCOMPARE(r->output->sounding, QStringList{file("Quest")});
    QCOMPARE(r->output->mostAtOnce, 1);  // each stopped before the next began

    // The same cue again starts afresh.
    r->player.Play("Quest");
    QCOMPARE(r->output->started.size(), 4);
    QCOMPARE(r->output->sounding, QStringList{file("Quest")});

    // A cue without a file silences the one before.
    r->player.Play("gameover");
    QVERIFY(r->output->sounding.isEmpty());

    // A new output takes over; the old one goes after its sound.
    r->player.Play("click2");
    r->output = new RecordingOutput;
    r->player.SetOutput(std::unique_ptr<SoundOutput>(r->output));
    r->player.Play("buljk");
    QCOMPARE(r->output->sounding, QStringList{file("buljk")});

    // The player goes, and its cue with it.
    r.reset();
}

void SoundPlayerTest::WithoutSoundServerSilentAtOnce()
{
    // The game's own output on a machine without a sound server: the cue files
    // are there (one of them no sound at all, one far too large), and every
    // call returns without running the event loop.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    bool loopRan = false;
    QTimer::singleShot(0, this, [&] { loopRan = true; });
    {
        SoundPlayer player(CuesIn(dir.path()));
        player.Play("newgame");  // no wav folder yet
        QVERIFY(QDir(dir.path()).mkdir("wav"));
        WriteFile(dir.filePath("wav/click2.wav"), TinyWav());
        WriteFile(dir.filePath("wav/buljk.wav"), "not a sound");
        QFile huge(dir.filePath("wav/Quest.wav"));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.write(TinyWav()) > 0);
        QVERIFY(huge.resize(qint64(2) << 30));  // sparse: takes no room on the disk
        huge.close();
        for (const char *cue : {"click2", "buljk", "click2", "Quest"})
            player.Play(cue);
        QVERIFY(!loopRan);
        QTest::qWait(200);
        QCOMPARE(player.LastCue(), QStringLiteral("Quest"));
    }
    // The output's thread ends with the player, whatever it was doing.
}

void SoundPlayerTest::ReadsWavFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("sampleType");  // a SampleType; -1: not read
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("sampleBytes");
    QTest::addColumn<qint64>("fileBytes");  // the file grows to this with zeros; 0: as it is

    const QByteArray eight(8, '\x10');
    const auto u8 = int(SampleType::UInt8);
    const auto s16 = int(SampleType::Int16);
    const auto s32 = int(SampleType::Int32);
    const auto f32 = int(SampleType::Float32);
    const auto none = -1;
    QByteArray extensible = Fmt(0xFFFE, 2, 48000, 16);
    extensible = Chunk("fmt ", extensible.mid(8) + Le16(22) + Le16(16) + Le32(3) + Le16(1)
                                   + QByteArray(14, '\x01'));

    QTest::newRow("16-bit mono") << Riff(Fmt(1, 1, 22050, 16) + Chunk("data", eight)) << s16 << 1
                                 << 22050 << 8 << qint64(0);
    QTest::newRow("8-bit stereo") << Riff(Fmt(1, 2, 11025, 8) + Chunk("data", eight)) << u8 << 2
                                  << 11025 << 8 << qint64(0);
    QTest::newRow("32-bit") << Riff(Fmt(1, 1, 8000, 32) + Chunk("data", eight)) << s32 << 1 << 8000
                            << 8 << qint64(0);
    QTest::newRow("float") << Riff(Fmt(3, 2, 44100, 32) + Chunk("data", eight)) << f32 << 2 << 44100
                           << 8 << qint64(0);
    QTest::newRow("extensible") << Riff(extensible + Chunk("data", eight)) << s16 << 2 << 48000 << 8
                                << qint64(0);
    QTest::newRow("odd chunk skipped")
        << Riff(Chunk("LIST", "abc") + Fmt(1, 1, 22050, 16) + Chunk("data", eight)) << s16 << 1
        << 22050 << 8 << qint64(0);
    QTest::newRow("cut short: whole frames")
        << Riff(Fmt(1, 2, 22050, 16) + Chunk("data", eight)).chopped(3) << s16 << 2 << 22050 << 4
        << qint64(0);
    QTest::newRow("24-bit") << Riff(Fmt(1, 1, 22050, 24) + Chunk("data", eight)) << none << 0 << 0
                            << 0 << qint64(0);
    QTest::newRow("compressed") << Riff(Fmt(2, 1, 22050, 4) + Chunk("data", eight)) << none << 0
                                << 0 << 0 << qint64(0);
    QTest::newRow("data before fmt")
        << Riff(Chunk("data", eight) + Fmt(1, 1, 22050, 16)) << none << 0 << 0 << 0 << qint64(0);
    QTest::newRow("no data") << Riff(Fmt(1, 1, 22050, 16)) << none << 0 << 0 << 0 << qint64(0);
    QTest::newRow("not RIFF") << QByteArray("RIFX").append(Riff(Fmt(1, 1, 22050, 16)).mid(4))
                              << none << 0 << 0 << 0 << qint64(0);
    QTest::newRow("empty") << QByteArray() << none << 0 << 0 << 0 << qint64(0);
    // No real cue has such a header or size; the 2 GB file is refused unread.
    QTest::newRow("8 channels") << Riff(Fmt(1, 8, 22050, 16)
                                        + Chunk("data", QByteArray(16, '\x10')))
                                << s16 << 8 << 22050 << 16 << qint64(0);
    QTest::newRow("9 channels") << Riff(Fmt(1, 9, 22050, 16) + Chunk("data", eight)) << none << 0
                                << 0 << 0 << qint64(0);
    QTest::newRow("40000 channels") << Riff(Fmt(1, 40000, 22050, 16) + Chunk("data", eight)) << none
                                    << 0 << 0 << 0 << qint64(0);
    const QByteArray mono = Riff(Fmt(1, 1, 22050, 16) + Chunk("data", eight));
    QTest::newRow("at the size limit") << mono << s16 << 1 << 22050 << 8 << WavFile::MaxFileBytes;
    QTest::newRow("over the size limit")
        << mono << none << 0 << 0 << 0 << WavFile::MaxFileBytes + 1;
    QTest::newRow("2 GB") << mono << none << 0 << 0 << 0 << (qint64(2) << 30);
}

void SoundPlayerTest::ReadsWavFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, sampleType);
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(int, sampleBytes);
    QFETCH(qint64, fileBytes);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("cue.wav");
    WriteFile(path, bytes);
    if (fileBytes > 0)
        QVERIFY(QFile::resize(path, fileBytes));  // sparse: takes no room on the disk
    const std::optional<WavFile> wav = WavFile::Load(path);
    if (sampleType < 0) {
        QVERIFY(!wav);
        return;
    }
    QVERIFY(wav);
    QCOMPARE(wav->Format, (SampleFormat{SampleType(sampleType), channels, rate}));
    QCOMPARE(wav->Samples, QByteArray(sampleBytes, '\x10'));
}

QTEST_GUILESS_MAIN(SoundPlayerTest)
#include "sound_player_test.moc"
