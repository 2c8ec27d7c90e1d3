/*
 * Holds one installed resource table, keeping its pointer rather than copying it. Lookups return
 * the first entry matching both type and name case-insensitively, and null arguments or no table
 * give null.
 */
#include "platform/resources.h"

#include <strings.h>

namespace {
struct ResourceState {
    const ResourceEntry* entries; // installed table, or null
    size_t count;                 // entries in the table
};
ResourceState resources;
}  // namespace

void SetResourceTable(const ResourceEntry* entries, size_t count)
{
    resources.entries = entries;
    // A null table forces count to 0, so searches find nothing.
    resources.count = entries ? count : 0;
}

const ResourceEntry* FindProgramResource(const char* type, const char* name)
{
    if (type == nullptr || name == nullptr) return nullptr;
    for (size_t i = 0; i < resources.count; ++i) {
        const ResourceEntry& e = resources.entries[i];
        if (strcasecmp(e.type, type) == 0 && strcasecmp(e.name, name) == 0) return &e;
    }
    return nullptr;
}
