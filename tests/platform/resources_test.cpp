/*
 * Checks that installed program resources are matched on both type and name, each compared without
 * regard to case.
 */
#include "platform/resources.h"

#include <gtest/gtest.h>

TEST(FindProgramResource, FindsByTypeAndNameWithoutRegardToCase)
{
    InstallProgramResources();
    struct Case {
        const char* type;
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"WAVE", "testtone", true},  {"wave", "TESTTONE", true}, {"WAVE", "testshort", true},
        {"BITMAP", "TestBitmap", true}, {"BITMAP", "testtone", false}, {"WAVE", "missing", false},
    };
    for (const Case& c : cases) {
        const ResourceEntry* e = FindProgramResource(c.type, c.name);
        EXPECT_EQ(e != nullptr, c.found) << c.type << " " << c.name;
        if (e) {
            // Each entry found must hold more than 44 bytes.
            EXPECT_GT(e->size, 44u);
        }
    }
}
