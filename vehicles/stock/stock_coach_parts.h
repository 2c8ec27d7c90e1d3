// Body slots that the two long types (6, the coach, and 7, the closed
// bogie vehicle) share vertex for vertex: the underfloor cylinders, the
// underframe sides and end beams, the couplers, the roof's end overhangs,
// side slopes, raised centre and end strips, and the end brackets.  Each is
// used under the same slot number in both models.
#pragma once

#include <span>
#include <vector>

#include "vehicles/stock/stock_model.h"

namespace rolling_stock {

// Slots 11 to 20, 37 to 40, 56 to 67 and 72 to 75, in slot order.
extern const StockSlot COACH_UNDERFRAME_SLOTS[10];  // 11..20
extern const StockSlot COACH_COUPLER_SLOTS[4];      // 37..40
extern const StockSlot COACH_ROOF_SLOTS[12];        // 56..67
extern const StockSlot COACH_BRACKET_SLOTS[4];      // 72..75

// The roof arch at the end walls, from the +x eave to the -x eave.
constexpr int COACH_ARCH_POINTS = 9;
extern const float COACH_ARCH[COACH_ARCH_POINTS][2];  // (x, y)
constexpr float COACH_END_Z = 1.0583f;                 // end walls

// A long type's body slots: its own and all the shared ones, in slot order.
std::vector<StockSlot> WithCoachSlots(std::span<const StockSlot> own);

}  // namespace rolling_stock
