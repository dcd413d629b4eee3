#pragma once

#include <QString>

class CustomFormField;
class QLabel;
class QWidget;
class RecordTableBase;
class RecordTableView;

// What the two promotion pages lay out alike.
namespace promosection
{

// A table of promotion items: 150 vertical units high, scrolling both ways.
RecordTableView *table(RecordTableBase *model);

// The heading ("Barang Acuan Promo"), the optional hint under it, a divider, then `content`.
QWidget *section(const QString &heading, QWidget *content, const QString &hint = {});

// A quantity or quota field: digits only, grouped by thousands, `width` horizontal units wide.
CustomFormField *numberField(const QString &label, double width);

// False when the field's number is above QuantityLimit::max: then the limit's message is shown
// and the field emptied (a barcode scanned into it is no quantity).
bool withinLimit(CustomFormField *field);

// The page title in the title font, as plain text.
QLabel *title(const QString &text);

} // namespace promosection
