#pragma once
// Web addresses the level opens. They are configuration of the game, kept here in one place.
namespace rf::levellinks {

inline constexpr const char* kCrossPromotionStorePage = "https://ridgeflip.example/more-games";
inline constexpr const char* kGameStorePage = "https://ridgeflip.example/store";
inline constexpr const char* kPrivacyPolicyPage = "https://ridgeflip.example/privacy";
inline constexpr const char* kSocialPage = "https://ridgeflip.example/community";

}  // namespace rf::levellinks
