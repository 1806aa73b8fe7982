#include "CatalogJson.h"
#include "Commands.h"
#include "Options.h"

#include "catalog/MockCatalog.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
QCoro::Task<int> apps(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {QStringLiteral("--json")});
    if (const int status = checkOptions(io, QStringLiteral("apps"), options, 0, 0); status >= 0)
        co_return status;

    const QList<CatalogApp>& list = MockCatalog::apps();
    if (options.has(QStringLiteral("--json"))) {
        QJsonArray array;
        for (const CatalogApp& app : list)
            array.append(toJson(app));
        io.out() << QJsonDocument(array).toJson(QJsonDocument::Indented);
        co_return ExitSuccess;
    }
    for (const CatalogApp& app : list)
        io.out() << app.name << " · " << app.categoryTitle() << " · " << app.tagline << '\n';
    co_return ExitSuccess;
}
} // namespace

QList<Command> catalogCommands() {
    return {
        {QStringLiteral("apps"), QStringLiteral("apps [--json]"), QStringLiteral("list the catalog’s apps"), apps},
    };
}
