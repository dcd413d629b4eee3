// The password verifier: creating one at login and checking the lock screen's password against it,
// both at the rounds new verifiers get. Each runs on a worker under the loading overlay.
// Aim: an unlock within 0.5 s, so the overlay is short.
#include "domain/services/password_verifier.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_CreateVerifier(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PasswordVerifier::create(QStringLiteral("RAHASIA")));
}
BENCHMARK(BM_CreateVerifier)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Unlock(benchmark::State &state)
{
    const QString verifier = PasswordVerifier::create(QStringLiteral("RAHASIA"));
    for (auto _ : state)
        benchmark::DoNotOptimize(PasswordVerifier::matches(QStringLiteral("RAHASIA"), verifier));
}
BENCHMARK(BM_Unlock)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
