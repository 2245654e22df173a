/*
 * Loads the eight bike templates straight from the content library, without starting a game, and
 * inspects every renderer below them. Each bike adds one shape key for its body and one for its
 * rider to two sets that outlive the loop. Since a set drops duplicates, its size at the end tells
 * how many different shapes there are.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/GameRuntime.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "state/Statics.h"

namespace rf {
namespace {

// The shipped bikes' looks as the game loads them: every renderer draws something with a
// material for each of its parts, no look carries physics, and no two bikes look the same.
TEST(BikeLooksContent, EveryBikeHasItsOwnModelAndTheLooksCarryNoPhysics) {
    resetAllStatics();
    registerAllTypes();
    ContentLibrary library;
    library.loadIndex();
    std::set<std::string> bodies, riders;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "Bike" + std::to_string(i);
        SCOPED_TRACE(name);
        auto bike = library.templateObject(name);
        ASSERT_TRUE(bike);
        size_t triangles = 0;
        for (MeshRenderer* r : bike->getComponentsInChildren<MeshRenderer>(true)) {
            GameObject& look = r->gameObject();
            SCOPED_TRACE(look.path());
            const auto& mesh = r->mesh();
            ASSERT_TRUE(mesh && !mesh->empty());
            triangles += mesh->triangleCount();
            // Spare materials are allowed: a mesh of three parts needs at least three.
            EXPECT_GE(r->sharedMaterials().size(), mesh->subMeshes.size()) << "a part without its own paint";
            EXPECT_EQ(look.getComponent<Rigidbody>(), nullptr);
            EXPECT_EQ(look.getComponent<Collider>(), nullptr);
            EXPECT_EQ(look.components().size(), 1u) << "a look is a renderer and nothing else";
        }
        EXPECT_GT(triangles, 2000u) << "a modelled bike and rider, not a few boxes";
        // Body and Rider are fetched by position, 0 and 6, so reordering a template's children
        // trips the name checks.
        GameObject& body = bike->transform().child(0).gameObject();
        ASSERT_EQ(body.name, "Body");
        ASSERT_NE(body.getComponentInChildren<MeshRenderer>(true), nullptr);
        bodies.insert(body.getComponentInChildren<MeshRenderer>(true)->meshShape().key());
        GameObject& rider = bike->transform().child(6).gameObject();
        ASSERT_EQ(rider.name, "Rider");
        // Joins the keys of all the rider's renderers, so a difference in one piece makes a
        // different rider.
        std::string riderKey;
        for (MeshRenderer* r : rider.getComponentsInChildren<MeshRenderer>(true))
            riderKey += r->meshShape().key();
        riders.insert(riderKey);
    }
    // Two bodies of the same shape would leave only 7 entries, whereas riders may share a look.
    EXPECT_EQ(bodies.size(), 8u) << "each bike is shaped its own way";
    EXPECT_GE(riders.size(), 2u) << "off-road and road riders dress differently";
}

}  // namespace
}  // namespace rf
