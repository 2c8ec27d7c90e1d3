// The horizon's height and the identity matrix, services every renderer
// may call.
#pragma once

#include <cstdint>

#include "platform/d3d8.h"

constexpr int32_t HORIZON_FAN_VERTICES = 14;  // centre and 13 rim points, the last closing the fan

// Sets y of all 14 vertices of the horizon fan, centre included, to y
// (world units).  x, z, normals and texture coordinates are kept.  A buffer
// that is missing or cannot be locked keeps its previous height.  The
// height lasts until the next call or the next build of the scene, which
// puts it back at 0.
void SetHorizonHeight(IDirect3DVertexBuffer8* horizonFan, float y);

// The 4 x 4 identity.  The argument is not read: callers pass the matrix
// they are about to reset and store the result back into it.
D3DMATRIX MakeIdentityMatrix(D3DMATRIX m);
