/*
 * Checks that mesh::shared gives one mesh for equal data whatever name is passed, and a different
 * one when a colour or a vertex differs slightly. Each lookup gets freshly built data from box(),
 * so a match can only come from the content.
 */
#include <gtest/gtest.h>

#include "content/mesh_kit.h"

namespace rovanta {
namespace {

using engine::Color;
using engine::Matrix4;
using engine::MeshData;

MeshData box(Color c) {
    MeshData m;
    mesh::addBox(m, Matrix4::identity(), {1, 2, 3}, c);
    return m;
}

TEST(SharedMesh, SameDataGivesOneMeshOtherColoursTheirOwn) {
    auto red = mesh::shared(box(Color::hex(0xff0000)), "a");
    EXPECT_EQ(mesh::shared(box(Color::hex(0xff0000)), "b"), red);
    EXPECT_NE(mesh::shared(box(Color::hex(0xff0001)), "a"), red);
    MeshData moved = box(Color::hex(0xff0000));
    moved.positions[0].x += 1e-4f;
    EXPECT_NE(mesh::shared(std::move(moved), "a"), red);
}

TEST(SharedMesh, ADrawnMeshIsStillFoundAndAForgottenOneMadeAgain) {
    auto mesh = mesh::shared(box(Color::hex(0x00ff00)), "a");
    mesh->taken();  // a backend took it: the data is gone
    ASSERT_TRUE(mesh->released());
    EXPECT_EQ(mesh::shared(box(Color::hex(0x00ff00)), "a"), mesh);
    // This test now holds no handle, so the next lookup must return a mesh with its data.
    mesh.reset();
    auto again = mesh::shared(box(Color::hex(0x00ff00)), "a");
    EXPECT_FALSE(again->released());
    // Six faces of two triangles.
    EXPECT_EQ(again->triangleCount(), 12u);
}

}  // namespace
}  // namespace rovanta
