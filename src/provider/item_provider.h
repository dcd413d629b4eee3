#pragma once

#include "domain/models/barang_model.h"
#include "domain/models/barang_model_promo_temp.h"
#include "provider/master_data_provider.h"

class ItemService;

// The item list of the program (list()), the item changes with the loading overlay, the two
// item drop-down sources, and the two promotion carts, empty until their page fills them (the
// stock-transaction carts are TransactionProvider's).
class ItemProvider : public MasterDataProvider<BarangModel>
{
    Q_OBJECT
public:
    // Replaces the item list with the reply (also when empty) and notifies.
    QCoro::Task<void> getAllData() override;
    // The reply list, or an empty list on failure; raises no overlay and keeps the item list.
    QCoro::Task<std::vector<BarangModel>> getDropdown();
    QCoro::Task<std::vector<BarangModel>> getDropdownHancur();
    // The next free item code, "-" when none could be had.
    QCoro::Task<QString> generateCode();
    QCoro::Task<bool> addItem(BarangModel item);
    QCoro::Task<bool> editItem(BarangModel item);
    QCoro::Task<bool> deleteItem(QString id);

    const std::vector<BarangModelPromoTemp> &cartPromo() const { return m_cartPromo; }
    const std::vector<BarangModel> &cartHadiah() const { return m_cartHadiah; }

    // The promotion carts; each change emits promoCartsChanged (not changed(), which the pages of
    // the item list answer by rebuilding it). The reference cart never holds the same item
    // twice: adding replaces the line of an equal item, or appends; in edit mode it only replaces.
    void addCartPromo(BarangModelPromoTemp line, bool edit);
    void removeCartPromo(const BarangModel &item);
    void removeAllCartPromo();
    // The gift cart never holds two items with the same item code: adding replaces that one.
    void addCartHadiah(BarangModel item);
    void removeCartHadiah(const BarangModel &item);
    void removeAllCartHadiah();

signals:
    void promoCartsChanged();

private:
    enum class After { reloadThenNotify, notifyThenReload };

    // Unlike the other master-data holders, the overlay goes first, so the reload started next
    // shows its own overlay until the new list is in.
    template <class Arg>
    QCoro::Task<bool> changeItem(QCoro::Task<ApiReturnValue<QString>> (ItemService::*operation)(Arg),
                                 Arg argument, After after);
    QCoro::Task<std::vector<BarangModel>>
        quietList(QCoro::Task<ApiReturnValue<std::vector<BarangModel>>> (ItemService::*operation)());

    std::vector<BarangModelPromoTemp> m_cartPromo;
    std::vector<BarangModel> m_cartHadiah;
};
