/*
 * Maps each state to its fixed text; a value outside the enum falls through the switch and gives a
 * null string.
 */
#include "utility/request_state.h"

QString toString(RequestState state)
{
    switch (state) {
    case RequestState::empty:
        return QStringLiteral("RequestState.empty");
    case RequestState::loading:
        return QStringLiteral("RequestState.loading");
    case RequestState::loaded:
        return QStringLiteral("RequestState.loaded");
    case RequestState::error:
        return QStringLiteral("RequestState.error");
    }
    return {};
}
