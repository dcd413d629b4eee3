#pragma once

#include <QString>

// Where a state holder's load stands; pages show their data once it is `loaded`.
enum class RequestState { empty, loading, loaded, error };

// "RequestState." followed by the value's name, e.g. "RequestState.loaded".
QString toString(RequestState state);
