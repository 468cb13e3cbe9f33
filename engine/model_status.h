#pragma once
// Outcome of one model evaluation. The models report outcomes as data: a caller tests the
// status instead of guessing from the numbers.

namespace tavrel::engine {

enum class ModelStatus : int {
    Ok = 0,
    NonFinite,      // an intermediate or a result is not a finite number; the values are unusable
    NotAvailable,   // the phase kind has no model yet; phi holds 1e100 (the phase cannot form)
    NoKind,         // the slot belongs to no phase kind of the list; nothing was written
};

}  // namespace tavrel::engine
