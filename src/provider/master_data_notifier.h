#pragma once

#include "provider/utility_provider.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

// What the pages of every master-data state holder rely on: the `changed` notification after a
// successful load or change, and `getAllData` to reload. The holders themselves derive from
// MasterDataProvider<Model>.
class MasterDataNotifier : public QObject
{
    Q_OBJECT
public:
    // Called once by the Providers registry.
    void initUtility(UtilityProvider *utility) { m_utility = utility; }

    // Reloads the list from the server. Never throws, so it may be started without awaiting it.
    virtual QCoro::Task<void> getAllData() = 0;

signals:
    void changed();

protected:
    QPointer<UtilityProvider> m_utility;
};
