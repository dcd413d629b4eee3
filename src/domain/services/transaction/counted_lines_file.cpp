#include "domain/services/transaction/counted_lines_file.h"

#include "domain/models/json_fields.h"
#include "platform/app_paths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace
{

constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString folder()
{
    const QString path = AppPaths::dataFolder() + QStringLiteral("/stock-opname");
    QDir().mkpath(path);
    QFile::setPermissions(path, ownerOnly | QFileDevice::ExeOwner);
    return path;
}

} // namespace

QString CountedLinesFile::pathOf(const QString &noStockOpname)
{
    return folder() + QStringLiteral("/count-") + QString::fromLatin1(noStockOpname.toUtf8().toHex()) +
           QStringLiteral(".json");
}

bool CountedLinesFile::save(const QString &noStockOpname, const std::vector<DetailBarang> &lines)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const DetailBarang &line : lines)
        array.push_back(line.toJson());
    const nlohmann::ordered_json content{{"no_stock_opname", noStockOpname.toStdString()},
                                         {"detail_barang", std::move(array)}};
    const QByteArray bytes = QByteArray::fromStdString(content.dump());

    // The replacement is written beside the file with owner-only rights, then renamed over it.
    QSaveFile file(pathOf(noStockOpname));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(ownerOnly);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<std::vector<DetailBarang>> CountedLinesFile::load(const QString &noStockOpname)
{
    QFile file(pathOf(noStockOpname));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    try {
        const QByteArray bytes = file.readAll();
        const auto json = nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size());
        if (QString::fromStdString(json.at("no_stock_opname").get<std::string>()) != noStockOpname)
            return std::nullopt;
        return jsonfields::requiredList<DetailBarang>(json, "detail_barang");
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void CountedLinesFile::remove(const QString &noStockOpname)
{
    QFile::remove(pathOf(noStockOpname));
}
