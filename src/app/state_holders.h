#pragma once

#include "provider/providers.h"
#include "provider/utility_provider.h"

// Creates the state holders once, in their fixed order, each joined to the one UtilityProvider.
class StateHolders
{
public:
    static void createAll();
    static void destroyAll();

private:
    template <class T> static void add()
    {
        auto holder = std::make_unique<T>();
        if constexpr (requires(T & h, UtilityProvider * u) { h.initUtility(u); })
            holder->initUtility(&Providers::get<UtilityProvider>());
        Providers::add(std::move(holder));
    }
};
