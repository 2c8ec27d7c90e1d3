// The steam renderers' matrix shorthands are the vehicles' shared ones.
#pragma once

#include "vehicles/matrix_shorthands.h"
