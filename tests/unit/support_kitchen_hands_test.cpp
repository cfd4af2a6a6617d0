#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/KitchenHands.h"

namespace wok {
namespace {

using testing::KitchenHands;

// A hand whose target is missing fails its test and touches nowhere; it never
// dereferences the missing node, which would end the whole test binary.
TEST(KitchenHands, AMissingTargetIsAFailureNotACrash) {
    TestHost host;  // no kitchen scene is up
    KitchenHands hands{host};
    Point p{};
    EXPECT_NONFATAL_FAILURE(p = KitchenHands::centreOfNode(nullptr), "no node to touch");
    EXPECT_EQ(p.x, KitchenHands::kNowhere.x);
    EXPECT_NONFATAL_FAILURE(p = hands.centreOf("pan"), "the kitchen scene is not up");
    EXPECT_EQ(p.y, KitchenHands::kNowhere.y);
    EXPECT_NONFATAL_FAILURE(p = hands.plate(), "no plate_picture");
    EXPECT_NONFATAL_FAILURE(hands.stir(1), "the kitchen scene is not up");
    EXPECT_EQ(hands.findKitchen(), nullptr);
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(hands.kitchen(), std::runtime_error), "the kitchen scene is not up");
}

}  // namespace
}  // namespace wok
