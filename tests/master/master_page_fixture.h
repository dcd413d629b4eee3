#pragma once

#include "support/app_fixture.h"

#include "widgets/custom_form_field.h"
#include "widgets/show_delete_confirmation.h"
#include "widgets/side_sheet.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

// A logged-in program with one master-data page created on its own (the main window's page
// slots are not needed), and the helpers to drive its sheets.
class MasterPageFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        storeSession();
    }
    void TearDown() override
    {
        page.reset();
        AppFixture::TearDown();
    }

    template <class Page> Page &showPage()
    {
        auto *created = new Page;
        page.reset(created);
        created->resize(1000, 600);
        created->show();
        return *created;
    }

    // The sheet on top, once it is open and is a `Sheet`.
    template <class Sheet> static Sheet *waitForSheet()
    {
        Sheet *sheet = nullptr;
        waitFor([&] {
            const QList<QWidget *> pages = SideSheet::openPages();
            sheet = pages.isEmpty() ? nullptr : qobject_cast<Sheet *>(pages.last());
            return sheet != nullptr;
        });
        return sheet;
    }
    static int openSheets() { return int(SideSheet::openPages().size()); }

    static ShowDeleteConfirmation *confirmation()
    {
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *dialog = qobject_cast<ShowDeleteConfirmation *>(widget); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

    static void type(CustomFormField *field, const QString &text)
    {
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }

    std::unique_ptr<QWidget> page;
};
