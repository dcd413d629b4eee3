#pragma once

#include "domain/client/api_return_value.h"
#include "domain/models/barang_model.h"
#include "domain/models/barang_model_promo_temp.h"

#include <QCoroTask>
#include <QObject>
#include <optional>
#include <vector>

class ItemService;
class UtilityProvider;

// The item list of the program, the item changes with the loading overlay, and the carts that
// the promotion and transaction pages fill.
class ItemProvider : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void initUtility(UtilityProvider *utility) { m_utility = utility; }

    const std::vector<BarangModel> &listBarang() const { return m_listBarang; }
    std::vector<BarangModelPromoTemp> &cartPromo() { return m_cartPromo; }
    std::vector<BarangModel> &cartHadiah() { return m_cartHadiah; }

    // Replaces the item list with the reply (also when empty) and notifies.
    QCoro::Task<void> getAllData();
    // The reply list, or an empty list on failure; raises no overlay and keeps the item list.
    QCoro::Task<std::vector<BarangModel>> getDropdown();
    QCoro::Task<std::vector<BarangModel>> getDropdownHancur();
    // The next free item code, "-" when none could be had.
    QCoro::Task<QString> generateCode();
    QCoro::Task<bool> addItem(BarangModel item);
    QCoro::Task<bool> editItem(BarangModel item);
    QCoro::Task<bool> deleteItem(QString id);

signals:
    void changed();

private:
    // Runs one service operation on a fresh authorised client. A failure clears the overlay, is
    // shown, and gives nothing, as does a reply without data.
    template <class R, class... Args>
    QCoro::Task<std::optional<R>> call(QCoro::Task<ApiReturnValue<R>> (ItemService::*operation)(Args...),
                                       Args... args);
    QCoro::Task<std::vector<BarangModel>>
        dropdown(QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> (ItemService::*operation)());

    std::vector<BarangModel> m_listBarang;
    std::vector<BarangModelPromoTemp> m_cartPromo;
    std::vector<BarangModel> m_cartHadiah;
    UtilityProvider *m_utility = nullptr;
};
