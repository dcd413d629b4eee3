#pragma once

#include "domain/models/kategori_model.h"
#include "pages/master/master_form_sheet.h"

#include <optional>

// The category sheet in three modes:
//   - no node: adds a top-level category ("Tambah Data Kategori");
//   - a node, isEdit false: adds a sub-category under it ("Tambah Data Sub Kategori");
//   - a node, isEdit true: edits its name ("Edit Data Kategori"), the code fixed.
// Whenever it was opened for a node it also offers to delete that node.
class AddKategoriScreen : public MasterFormSheet
{
    Q_OBJECT
public:
    AddKategoriScreen(std::optional<KategoriModel> node, bool isEdit, QWidget *parent = nullptr);

    // Only in sub-category mode; nullptr otherwise.
    CustomFormField *parentField() const { return m_parentField; }
    CustomFormField *codeField() const { return m_code; }
    CustomFormField *descriptionField() const { return m_description; }

protected:
    void save() override;
    void remove() override;

private:
    std::optional<KategoriModel> m_node;
    QString m_parent;
    CustomFormField *m_parentField = nullptr;
    CustomFormField *m_code;
    CustomFormField *m_description;
};
