#include "parameter_setup.h"

namespace tavrel::engine {

void SetUpParameters(EngineState& state) {
    state.params = ModelParameters{};
}

}  // namespace tavrel::engine
