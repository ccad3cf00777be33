/*
 * Keeps one process-wide list of makers, which InstallAccessibleMakers fills and Factory searches
 * whenever Qt asks for an object's interface. A null answer from Factory leaves the request to
 * Qt's own handling.
 */
#include "accessible_factory.h"

#include <QLatin1String>

#include <algorithm>
#include <vector>

namespace desktop {

namespace {

std::vector<AccessibleMaker> &Makers()
{
    static std::vector<AccessibleMaker> makers;
    return makers;
}

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    // Qt asks about plain QObjects too; the static_cast below is valid only for widgets.
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    for (const AccessibleMaker &maker : Makers())
        if (className == QLatin1String(maker.Class->className()))
            return maker.Make(static_cast<QWidget *>(object));
    return nullptr;
}

}  // namespace

void InstallAccessibleMakers(std::span<const AccessibleMaker> makers)
{
    // One factory for every table: Qt keeps each factory installed for good.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
    std::vector<AccessibleMaker> &known = Makers();
    for (const AccessibleMaker &maker : makers) {
        // known grows during the loop, so a class repeated within one table is also added once.
        const bool added =
            std::any_of(known.begin(), known.end(),
                        [&maker](const AccessibleMaker &k) { return k.Class == maker.Class; });
        if (!added)
            known.push_back(maker);
    }
}

}  // namespace desktop
