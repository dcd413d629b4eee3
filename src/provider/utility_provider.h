#pragma once

#include <QObject>
#include <QPointer>

class LoadingOverlay;

// The single loading flag: one overlay at most, ended by a single stopLoading.
class UtilityProvider : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void startLoading();
    void stopLoading();
    bool isLoading() const;

private:
    QPointer<LoadingOverlay> m_overlay;
};
