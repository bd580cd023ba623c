// The engine's own sine, cosine and arc tangent against the C library's, over 4,096 arguments
// spread as the show's are (angles within +-200, the rest of the argument ranges now and then).
// Reports the time per call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "render/trigonometry.h"

namespace {

std::vector<float> Arguments()
{
    std::vector<float> arguments(4096);
    for (size_t i = 0; i < arguments.size(); ++i) {
        const float spread = static_cast<float>(i * 2654435761u % 40000) / 100.0f - 200.0f;
        arguments[i] = i % 64 == 0 ? spread * 1000.0f : spread;
    }
    return arguments;
}

template <float (*Function)(float)>
void Calls(benchmark::State& state)
{
    const std::vector<float> arguments = Arguments();
    for (auto _ : state) {
        float sum = 0;
        for (const float x : arguments)
            sum += Function(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(arguments.size()));
}

float LibrarySine(float x) { return std::sin(x); }
float LibraryCosine(float x) { return std::cos(x); }
float LibraryArcTangent(float x) { return std::atan(x); }

BENCHMARK(Calls<Sine>)->Name("Sine");
BENCHMARK(Calls<LibrarySine>)->Name("LibrarySine");
BENCHMARK(Calls<Cosine>)->Name("Cosine");
BENCHMARK(Calls<LibraryCosine>)->Name("LibraryCosine");
BENCHMARK(Calls<ArcTangent>)->Name("ArcTangent");
BENCHMARK(Calls<LibraryArcTangent>)->Name("LibraryArcTangent");

} // namespace

BENCHMARK_MAIN();
