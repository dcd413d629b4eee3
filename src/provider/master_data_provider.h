#pragma once

#include "provider/master_data_notifier.h"
#include "provider/service_call.h"

#include <QPointer>
#include <memory>
#include <vector>

// A master-data state holder: one list of `Model`, the loading overlay around every call, and the
// three ways an operation finishes. A holder is a thin class on top:
//
//   class UnitProvider : public MasterDataProvider<SatuanModel> {
//   public:
//       QCoro::Task<void> getAllData() override { return loadList(&UnitService::getAllUnit); }
//       QCoro::Task<bool> addUnit(SatuanModel u) { return change(&UnitService::addUnit, std::move(u)); }
//       QCoro::Task<std::vector<SatuanModel>> getDropdown() { return dropdown(&UnitService::getAllUnit); }
//   };
//
// Every operation catches its own failures (see callService), so none of them throws.
template <class Model> class MasterDataProvider : public MasterDataNotifier
{
public:
    // The list as last loaded, in server order.
    const std::vector<Model> &list() const { return *m_list; }
    // The same list, for a reader that keeps it: a new load replaces it, never changes it.
    std::shared_ptr<const std::vector<Model>> sharedList() const { return m_list; }
    bool isListEmpty() const override { return m_list->empty(); }

protected:
    // Chooses the records of an answer that a list keeps; nullptr keeps them all.
    using Keep = bool (*)(const Model &);

    // Load: on data, replace the list with the kept records (an empty answer empties it), clear
    // the overlay, notify; otherwise only clear the overlay. A failed load keeps the previous list.
    // The list counts as loading until the load ends.
    template <class Service>
    QCoro::Task<void> loadList(QCoro::Task<ApiReturnValue<std::vector<Model>>> (Service::*operation)(),
                               Keep keep = nullptr)
    {
        const ListLoad pending(this);
        co_await loadInto(&m_list, operation, keep);
    }

    // As loadList, for a second list of the holder (`target` is a member of the holder).
    template <class Service, class Target>
    QCoro::Task<void> loadInto(Target *target,
                               QCoro::Task<ApiReturnValue<std::vector<Model>>> (Service::*operation)(),
                               Keep keep = nullptr)
    {
        QPointer<MasterDataNotifier> self(this);
        ServiceAnswer<std::vector<Model>> answer = co_await callService(m_utility, operation);
        if (!self || !answer) co_return;
        store(*target, kept(*answer.take(), keep));
        answer.endLoading();
        emit changed();
    }

    // Add, edit or delete, each one user action: on data, start the reload without awaiting it, notify, clear
    // the overlay (the reload's too, as there is one overlay: the reload then runs without it) and answer
    // true; otherwise false.
    template <class Service, class Arg>
    QCoro::Task<bool> change(QCoro::Task<ApiReturnValue<QString>> (Service::*operation)(Arg), Arg argument)
    {
        QPointer<MasterDataNotifier> self(this);
        const CallOptions oneAction{.action = UserAction()};
        ServiceAnswer<QString> answer =
            co_await callService(oneAction, m_utility, operation, std::move(argument));
        if (!self || !answer) co_return false;
        startDetached(getAllData());
        // The saved sheet closes at once: the reload runs without the overlay it raised.
        if (m_utility) m_utility->stopLoading();
        emit changed();
        co_return true;
    }

    // Drop-down source: the kept records in server order, empty on failure; the held list stays.
    template <class Service>
    QCoro::Task<std::vector<Model>>
    dropdown(QCoro::Task<ApiReturnValue<std::vector<Model>>> (Service::*operation)(), Keep keep = nullptr)
    {
        ServiceAnswer<std::vector<Model>> answer = co_await callService(m_utility, operation);
        std::optional<std::vector<Model>> data = answer.take();
        co_return data ? kept(std::move(*data), keep) : std::vector<Model>{};
    }

private:
    std::shared_ptr<const std::vector<Model>> m_list = std::make_shared<const std::vector<Model>>();

    static void store(std::vector<Model> &target, std::vector<Model> records) { target = std::move(records); }
    static void store(std::shared_ptr<const std::vector<Model>> &target, std::vector<Model> records)
    {
        target = std::make_shared<const std::vector<Model>>(std::move(records));
    }
    static std::vector<Model> kept(std::vector<Model> records, Keep keep)
    {
        if (keep) std::erase_if(records, [keep](const Model &record) { return !keep(record); });
        return records;
    }
};
