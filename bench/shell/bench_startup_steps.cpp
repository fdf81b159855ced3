// What a start does before its load sequence to be the one running player:
// claiming the instance (lock file, a look for an earlier player's socket,
// listening) and releasing it, and checking that the settings path holds a
// regular file. Both run once per start; their cost is to be compared with the
// start-up time that bench/shell/startup.sh measures.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "player/core/Settings.h"
#include "player/shell/SingleInstance.h"

namespace {

void ClaimListenAndRelease(benchmark::State& state) {
    QTemporaryDir runtime;
    const QString name = runtime.filePath("Zel_Player");
    for (auto _ : state) {
        zel::SingleInstance instance(name);
        benchmark::DoNotOptimize(instance.Claim(10000));
        instance.Listen([] { return QStringLiteral("Zel_Player"); }, [] {});
        instance.AnswerClosed();
    }
}
BENCHMARK(ClaimListenAndRelease)->Unit(benchmark::kMicrosecond);

void CheckSettingsPath(benchmark::State& state) {
    QTemporaryDir config;
    const QString path = config.filePath("Zel_MediaPlayer.conf");
    for (auto _ : state) benchmark::DoNotOptimize(zel::UnusableStoreReason(path));
}
BENCHMARK(CheckSettingsPath)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
