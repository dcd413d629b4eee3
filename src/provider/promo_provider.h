#pragma once

#include "domain/models/promo_model.h"
#include "provider/master_data_provider.h"
#include "utility/request_state.h"

class PromoService;

// The promotions of the program (list(), reloaded by the browsing page), the state of the last
// creation and of the last deletion, which the pages read once the call has ended, and the
// promotion drop-down of the promotion report.
class PromoProvider : public MasterDataProvider<PromoModel>
{
    Q_OBJECT
public:
    // Replaces the list with the reply (also when empty) and notifies; a failure keeps it.
    QCoro::Task<void> getAllData() override;
    // createState: loading, then loaded or error.
    QCoro::Task<void> createPromo(PromoModel promo);
    // Sends the whole promotion; the caller reloads. Neither state changes.
    QCoro::Task<void> updatePromo(PromoModel promo);
    // deleteState: loading, then loaded or error.
    QCoro::Task<void> deletePromo(QString kodePromo);
    // The reply list, or an empty list on failure; the held list stays.
    QCoro::Task<std::vector<PromoModel>> getDropdown();

    RequestState createState() const { return m_createState; }
    RequestState deleteState() const { return m_deleteState; }

signals:
    // A promotion was created, changed or deleted on the server.
    void promosChanged();

private:
    // Runs `operation` with `state` going loading -> loaded or error, notifying at each step.
    template <class Arg>
    QCoro::Task<void> changeWithState(QCoro::Task<ApiReturnValue<QString>> (PromoService::*operation)(Arg),
                                      Arg argument, RequestState PromoProvider::*state);

    RequestState m_createState = RequestState::empty;
    RequestState m_deleteState = RequestState::empty;
};
