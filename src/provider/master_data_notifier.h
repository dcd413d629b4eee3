#pragma once

#include "provider/utility_provider.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

// What the pages of every master-data state holder rely on: the `changed` notification after a
// successful load or change, `getAllData` to reload, and whether the list is empty or still on
// its way (a page shows its empty-state picture only for a list that has arrived empty). The
// holders themselves derive from MasterDataProvider<Model>.
class MasterDataNotifier : public QObject
{
    Q_OBJECT
public:
    // Called once by the Providers registry.
    void initUtility(UtilityProvider *utility) { m_utility = utility; }

    // Reloads the list from the server. Never throws, so it may be started without awaiting it.
    virtual QCoro::Task<void> getAllData() = 0;

    virtual bool isListEmpty() const = 0;
    // True while a load of the list has been started and has not finished (either way).
    bool isListLoading() const { return m_listLoads > 0; }

signals:
    void changed();
    void listLoadingChanged();

protected:
    // Counts one load of the list as on its way for as long as it lives. Loads may overlap (the
    // page's own and the reload after a change); the holder may be gone before a load ends.
    class ListLoad
    {
    public:
        explicit ListLoad(MasterDataNotifier *holder) : m_holder(holder) { m_holder->addListLoads(1); }
        ~ListLoad()
        {
            if (m_holder) m_holder->addListLoads(-1);
        }
        ListLoad(const ListLoad &) = delete;
        ListLoad &operator=(const ListLoad &) = delete;

    private:
        QPointer<MasterDataNotifier> m_holder;
    };

    QPointer<UtilityProvider> m_utility;

private:
    void addListLoads(int change)
    {
        m_listLoads += change;
        emit listLoadingChanged();
    }

    int m_listLoads = 0;
};
