#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

// One node of the category tree, with its children to any depth. The server addresses a node by
// its code.
struct KategoriModel {
    // Levels a tree may have (a top-level node is level 1); a deeper tree is unreadable.
    static constexpr int maximumLevels = 64;

    bool status = false;
    QString kodeKategori;
    QString namaKategori;
    // The parent's code; set only on records built to be sent, never read from the server.
    std::optional<QString> parentKategori;
    std::vector<KategoriModel> subKategori;

    // "kode_kategori" and "sub_kategori" are required; a missing or null status reads as false
    // and a missing or null name as "-". Throws on a tree deeper than maximumLevels.
    static KategoriModel fromJson(const nlohmann::json &json);
    // Adding: code, name and the parent's code ("-" when there is none).
    nlohmann::ordered_json toJson() const;
    // Editing: code and name.
    nlohmann::ordered_json toJsonEdit() const;
    // Deleting: the code only.
    nlohmann::ordered_json toJsonDelete() const;

    // Code, name, parent code and every child, recursively; the status takes no part.
    bool operator==(const KategoriModel &other) const;
    // How a drop-down shows it: code / name.
    QString toString() const;
    // Codes and names of this node and of every node below it, lower-cased, for the search.
    QString searchText() const;

private:
    static KategoriModel read(const nlohmann::json &json, int level);
    void appendSearchText(QString &out) const;
};
