/*
 * Lays out form controls on a board inside the fixture's window, takes one picture of it, then
 * opens menus, a side sheet and dialogs one after another and captures each. Every picture passes
 * through `save`, which grabs the widget, writes the file and then samples its pixels. The steps
 * share one window, so order matters: the window is shown before anything is clicked, and each
 * popup is told to close before the next step.
 */
#include "kit_fixture.h"

#include "core/theme.h"
#include "utility/constant.h"
#include "widgets/custom_button.h"
#include "widgets/custom_date_picker.h"
#include "widgets/custom_dropdown_with_suffix_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/delete_button.h"
#include "widgets/dropdown_menu.h"
#include "widgets/empty_state_widget.h"
#include "widgets/field_box.h"
#include "widgets/kit_icon.h"
#include "widgets/search_field.h"
#include "widgets/show_delete_confirmation.h"
#include "widgets/side_sheet.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSet>

namespace
{

// Renders every control of the kit to PNG files for people to look at: into $KIT_GALLERY_DIR,
// else a "kit-gallery" folder in the temporary folder. Each picture must show more than a flat
// colour.
class KitGallery : public KitFixture
{
protected:
    void SetUp() override
    {
        // The base class has to run first, because it creates the `window` and `column` used
        // below.
        KitFixture::SetUp();
        const QByteArray chosen = qgetenv("KIT_GALLERY_DIR");
        // An unset variable and one set to nothing both read as empty, so either way the temporary
        // folder is used.
        folder = chosen.isEmpty() ? QDir::temp().filePath("kit-gallery") : QString::fromLocal8Bit(chosen);
        QDir().mkpath(folder);
        board = new QWidget;
        board->setObjectName("board");
        board->setFixedWidth(420);
        boardLayout = new QVBoxLayout(board);
        // Adding the board to the window's layout makes the window its owner, so TearDown frees it
        // along with every control on it.
        column->addWidget(board, 0, Qt::AlignLeft | Qt::AlignTop);
        column->addStretch(1);
    }

    // Hands ownership to the board and returns the concrete type, so a call can be chained with
    // that control's own setters.
    template <class W> W *add(W *widget)
    {
        boardLayout->addWidget(widget);
        return widget;
    }

    void save(QWidget *widget, const QString &name)
    {
        // `grab` paints the widget itself, so it also works for one that was never shown, such as
        // the empty state.
        const QImage image = widget->grab().toImage();
        // A failed assertion here leaves only `save`; the test goes on to its next step.
        ASSERT_TRUE(image.save(QDir(folder).filePath(name + ".png"))) << name.toStdString();
        QSet<QRgb> colours;
        // Reading every second pixel in both directions covers a quarter of the image, and the
        // check needs at least four different colours there.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 3) << name.toStdString() << " looks blank";
    }

    QString folder;
    QWidget *board = nullptr;
    QVBoxLayout *boardLayout = nullptr;
};

TEST_F(KitGallery, RendersEveryControl)
{
    add(new CustomFormField("Nama Barang"));
    add(new CustomFormField("Harga Jual", {.number = true}))->setText("1250000");
    add(new CustomFormField("Kode Barang", {.isEnabled = false}))->setText("BRG-0001");
    add(new CustomFormField("Harga Stlh Diskon", {.number = true, .isEnabled = false}));
    add(new CustomFormField(
            "Password",
            {.allCaps = false, .isObsecure = true, .icon = KitIcon::search(QColor(0, 0, 0, 138))}))
        ->setText("rahasia");
    // Never given any entries, so that opening it later shows a menu with an empty list.
    auto *empty = add(new CustomDropdown<QString>("Satuan"));
    add(new CustomDropdown<QString>("Jenis Laporan", QString("DETAIL")));
    add(new CustomDropdown<QString>("Supplier", QString("PT MAJU JAYA")))->setEnabled(false);
    auto *withButton =
        add(new CustomDropdownWithSuffixButton<QString>("Bank", KitIcon::add(QColor(0, 0, 0, 138)), {}));
    withButton->setData({"BCA", "BNI", "BRI", "MANDIRI"});
    add(new CustomDatePicker(200, {}))->lineEdit()->setText("17-08-2024");
    auto *disabledDate = add(new CustomDatePicker(200, {}));
    disabledDate->setFieldEnabled(false);
    add(new SearchField)->lineEdit()->setText("KOPI");
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->addWidget(new CustomButton("Simpan", Theme::primary()));
    row->addWidget(new CustomButton("Batal", Constant::grey()));
    row->addWidget(new DeleteButton);
    row->addStretch(1);
    add(buttons);
    showWindow();
    save(board, "controls");

    QTest::mouseClick(withButton->box(), Qt::LeftButton);
    // Stops the test before the null menu would be dereferenced below.
    ASSERT_NE(withButton->openedMenu(), nullptr);
    save(withButton->openedMenu(), "dropdown-open");
    // None of the four bank names contains "zz", so the search has no match to show.
    QTest::keyClicks(withButton->openedMenu()->searchBox(), "zz");
    save(withButton->openedMenu(), "dropdown-open-nothing-found");
    withButton->openedMenu()->close();
    QTest::mouseClick(empty->box(), Qt::LeftButton);
    ASSERT_NE(empty->openedMenu(), nullptr);
    save(empty->openedMenu(), "dropdown-open-empty");
    empty->openedMenu()->close();

    // Has no parent or layout, so it needs an explicit size and is deleted by hand.
    auto *emptyState = new EmptyStateWidget;
    emptyState->resize(600, 400);
    save(emptyState, "empty-state");
    delete emptyState;

    auto *sheetPage = new QWidget;
    auto *sheetLayout = new QVBoxLayout(sheetPage);
    auto *title = new QLabel("Tambah Satuan");
    title->setFont(Constant::slideTitle());
    sheetLayout->addWidget(title);
    sheetLayout->addWidget(new CustomFormField("Nama Satuan"));
    sheetLayout->addWidget(new CustomButton("Simpan", Theme::primary()));
    sheetLayout->addStretch(1);
    auto sheet = SideSheet::right(sheetPage, 600);
    // Waits until the sheet has finished moving: at 600 wide in a 1366 window, its left edge rests
    // at x = 766. qWaitFor keeps processing events meanwhile, which lets the movement advance.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return sheetPage->mapTo(window.get(), QPoint()).x() == 1366 - 600; }, 2000));
    save(window.get(), "side-sheet");
    SideSheet::close(sheetPage);

    ShowDeleteConfirmation::open(window.get(), [](ShowDeleteConfirmation *dialog) { dialog->accept(); });
    QApplication::processEvents();
    save(window.get(), "delete-confirmation");
    // The dialog is looked up among the window's children, since `open` was given the window but
    // its result is not kept.
    window->findChild<ShowDeleteConfirmation *>()->reject();

    // Added only now, so this third date picker does not appear in the "controls" picture.
    auto *picker = add(new CustomDatePicker(200, {}));
    picker->openPicker();
    QApplication::processEvents();
    save(window.get(), "date-picker");
    picker->openedPicker()->reject();
}

} // namespace
