// Inside the object drawer: the object types, what one call of DrawObject
// works with, and the branches of the types whose geometry or transforms
// are rebuilt at every draw (object_animated.cpp).
#pragma once

#include <cstdint>

#include "platform/d3d8.h"
#include "platform/d3dx8.h"
#include "route/route_model.h"

namespace scenery {

enum ObjectType : int32_t {
    OBJECT_RAISED_STRIP = 101,
    OBJECT_CORNER = 102,
    OBJECT_TOWER = 103,
    OBJECT_WIND_PUMP_PLAIN = 104,
    OBJECT_WIND_PUMP_SHORT = 105,     // one blade missing
    OBJECT_WIND_PUMP_COLOURED = 106,  // six colour bands round the rotor
    OBJECT_POND = 107,
    OBJECT_HUT_FIRST = 108,           // 108..110, one roof colour each
    OBJECT_HUT_LAST = 110,
    OBJECT_TREE_FIRST = 202,          // 202..213 broad pictures 1..6, 214..225 tall pictures 7..12
    OBJECT_TREE_TALL_FIRST = 214,
    OBJECT_TREE_LAST = 225,
    OBJECT_FLORA_SMALL = 250,
    OBJECT_FLORA_LARGE = 251,
};

enum ObjectCategory : int32_t {
    CATEGORY_BY_TYPE = 0,       // placed by the type's own branch (101, 102, 201) or not at all
    CATEGORY_GRID_POINT = 1,    // on window row X at the start of section Z
    CATEGORY_TRACK_OFFSET = 2,  // X units across from the centre line, Y above it
};

struct ObjectDrawContext {
    IDirect3DDevice8* device;
    D3DXMATRIX world;         // the frame's world matrix, last factor of every placement
    int32_t cameraSection;    // s
    int32_t drawDistance;     // N, as the camera window was laid
    float frameTime;          // seconds
    float sunShadowFactor;    // shadow length per unit of height
};

// The window column of a section: section - s + N.
inline int32_t WindowColumn(const ObjectDrawContext& c, int32_t section)
{
    return section - c.cameraSection + c.drawDistance;
}

void DrawRaisedStrip(const ObjectDrawContext& c, const ObjectRecord& record);
// Draws under `placement` and returns the record with its swing and rotor
// advanced.
ObjectRecord DrawWindPump(const ObjectDrawContext& c, ObjectRecord record, const D3DXMATRIX& placement);
void DrawTreeShadow(const ObjectDrawContext& c, const ObjectRecord& record);
void DrawTree(const ObjectDrawContext& c, const ObjectRecord& record);

}  // namespace scenery
