// The test executables' precompiled header (VEXO_PCH): GoogleTest and the
// common standard and JSON headers, built at the tests' own optimisation
// level (a precompiled header serves only compiles at its own level).
#include <gtest/gtest.h>

#include "precompiled.h"
