/*
 * Runs promotion calls and tells pages how they ended. Creating and deleting record their progress
 * in a state member through changeWithState; updating leaves both states alone. Unlike the base
 * class's change, none of these reloads the list: promosChanged, emitted only on success, tells
 * listeners that it is out of date.
 */
#include "provider/promo_provider.h"

#include "domain/services/master/promo_service.h"

QCoro::Task<void> PromoProvider::getAllData()
{
    return loadList(&PromoService::getPromo);
}

template <class Arg>
QCoro::Task<void>
PromoProvider::changeWithState(QCoro::Task<ApiReturnValue<QString>> (PromoService::*operation)(Arg),
                               Arg argument, RequestState PromoProvider::*state)
{
    QPointer<PromoProvider> self(this);
    // Set and announced before the call, so a page does not read the result of an earlier one.
    this->*state = RequestState::loading;
    emit changed();
    const CallOptions oneAction{.action = UserAction()};
    ServiceAnswer<QString> answer =
        co_await callService(oneAction, m_utility, operation, std::move(argument));
    if (!self) co_return;
    // Written before changed() is emitted, as listeners read the state then. A failure also emits
    // changed(), but not promosChanged().
    self->*state = answer ? RequestState::loaded : RequestState::error;
    answer.endLoading();
    emit changed();
    if (answer) emit promosChanged();
}

QCoro::Task<void> PromoProvider::createPromo(PromoModel promo)
{
    return changeWithState(&PromoService::createPromo, std::move(promo), &PromoProvider::m_createState);
}

QCoro::Task<void> PromoProvider::updatePromo(PromoModel promo)
{
    QPointer<PromoProvider> self(this);
    const CallOptions oneAction{.action = UserAction()};
    ServiceAnswer<QString> answer =
        co_await callService(oneAction, m_utility, &PromoService::updatePromo, std::move(promo));
    // A failure emits no signal here.
    if (!self || !answer) co_return;
    answer.endLoading();
    emit changed();
    emit promosChanged();
}

QCoro::Task<void> PromoProvider::deletePromo(QString kodePromo)
{
    return changeWithState(&PromoService::deletePromo, std::move(kodePromo), &PromoProvider::m_deleteState);
}

QCoro::Task<std::vector<PromoModel>> PromoProvider::getDropdown()
{
    return dropdown(&PromoService::getPromo);
}
