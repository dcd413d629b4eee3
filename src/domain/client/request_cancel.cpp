#include "domain/client/request_cancel.h"

namespace
{
// Calls are started on the window's thread only.
QPointer<RequestCancel> g_current;
} // namespace

void RequestCancel::cancel()
{
    if (m_cancelled) return;
    m_cancelled = true;
    emit cancelled();
}

QPointer<RequestCancel> RequestCancel::current()
{
    return g_current;
}

RequestCancel::Scope::Scope(RequestCancel *cancel) : m_outer(g_current)
{
    g_current = cancel;
}

RequestCancel::Scope::~Scope()
{
    g_current = m_outer;
}
