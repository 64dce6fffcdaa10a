// Small dense normal equations, solved by Cholesky: the approximate
// coordinates' own fits (a similarity, points solved again together), far
// below the size the envelope solver is for.
#pragma once

#include <vector>

namespace approx {

// Solves N x = rhs for the symmetric n x n matrix N (row-major; its lower
// triangle is overwritten by the factor). False where N is not positive
// definite or x would not be finite.
bool choleskySolve(std::vector<double>& N, const std::vector<double>& rhs, int n, std::vector<double>& x);

}  // namespace approx
