#pragma once

#include "widgets/dropdown_base.h"

#include <QCoroTask>
#include <QPointer>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

// A labelled, searchable drop-down over items of type T. Items show their text form:
// `QString toString() const` (records), or the item itself when T converts to QString. T needs
// operator==.
//
//   auto *unit = new CustomDropdown<SatuanModel>("Satuan", current,
//                                                [this](SatuanModel chosen) { m_unit = chosen; });
//   unit->setGetData(provider.getAllSatuan());   // one request; every opening shows its result
//   unit->setData({allUnits});                   // fixed entries listed before the loaded ones
//
// The box shows the selected item, or "Silahkan Pilih". Choosing an item shows it and calls the
// action. setSelectedItem() only switches the box when given an item different from the one
// passed before, so a page that passes the same item on every rebuild keeps the user's choice.
// 33 radius units high; width via setFieldWidth() (pixels), else the container's.
template <class T> class CustomDropdown : public DropdownBase
{
public:
    CustomDropdown(const QString &label, std::optional<T> selected = std::nullopt,
                   std::function<void(T)> onChanged = {}, QWidget *parent = nullptr)
        : DropdownBase(label, parent), m_passed(selected), m_shown(std::move(selected)),
          m_onChanged(std::move(onChanged))
    {
        showSelected();
    }

    void setData(std::vector<T> data)
    {
        m_data = std::move(data);
        showItems();
    }

    // The pending list of items, awaited once; its result serves every opening of the menu. A
    // failure counts as no items (the state holders report their own errors).
    void setGetData(QCoro::Task<std::vector<T>> pending)
    {
        m_loaded.clear();
        m_loading = true;
        collect(std::move(pending), QPointer<CustomDropdown>(this), ++m_generation);
        showItems();
    }

    void setSelectedItem(std::optional<T> selected)
    {
        if (selected == m_passed) return;
        m_passed = selected;
        m_shown = std::move(selected);
        showSelected();
    }

    // The box shows "Silahkan Pilih" again.
    void clearSelection()
    {
        m_passed.reset();
        m_shown.reset();
        showSelected();
    }

    // The item the box shows.
    const std::optional<T> &selectedItem() const { return m_shown; }
    void setOnChanged(std::function<void(T)> onChanged) { m_onChanged = std::move(onChanged); }

    static QString textOf(const T &item)
    {
        if constexpr (std::is_convertible_v<T, QString>)
            return QString(item);
        else
            return item.toString();
    }

protected:
    void chooseIndex(int index) override
    {
        const auto fixed = qsizetype(m_data.size());
        if (index < 0 || index >= fixed + qsizetype(m_loaded.size())) return;
        T item = index < fixed ? m_data[size_t(index)] : m_loaded[size_t(index - fixed)];
        m_shown = item;
        showSelected();
        if (m_onChanged) m_onChanged(std::move(item));
    }

private:
    static QCoro::Task<void> collect(QCoro::Task<std::vector<T>> pending, QPointer<CustomDropdown> self,
                                     int generation)
    {
        std::vector<T> items;
        try {
            items = co_await std::move(pending);
        } catch (...) {
            items.clear();
        }
        if (!self || self->m_generation != generation) co_return;
        self->m_loaded = std::move(items);
        self->m_loading = false;
        self->showItems();
    }

    // The texts in menu order, the fixed data first, made once per change of the items.
    void showItems()
    {
        QStringList texts;
        texts.reserve(qsizetype(m_data.size() + m_loaded.size()));
        for (const T &item : m_data)
            texts << textOf(item);
        for (const T &item : m_loaded)
            texts << textOf(item);
        setItemTexts(std::move(texts), m_loading);
    }

    void showSelected() { setShownText(m_shown ? std::optional<QString>(textOf(*m_shown)) : std::nullopt); }

    std::vector<T> m_data;
    std::vector<T> m_loaded;
    bool m_loading = false;
    int m_generation = 0;
    std::optional<T> m_passed;
    std::optional<T> m_shown;
    std::function<void(T)> m_onChanged;
};
