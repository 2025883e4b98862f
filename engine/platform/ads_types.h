#pragma once
// Formats, positions, sizes, errors and impression data of the ads mediation
// SDK stand-in (see ads_sdk.h).
#include <string>

namespace engine {

enum class AdType { Banner = 0, Interstitial = 1, Rewarded = 2, Native = 3, None = 4 };
enum class AdPosition {
  TopCenter = 0,
  TopLeft = 1,
  TopRight = 2,
  BottomCenter = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Undefined = 7
};
enum class AdSize {
  Banner = 1,
  AdaptiveBanner = 2,
  SmartBanner = 3,
  Leaderboard = 4,
  MediumRectangle = 5,
  AdaptiveFullWidth = 6,
  ThinBanner = 7
};

// Format switches as bits; the numbers match the framework's ad type flags.
enum class AdFlags : int {
  None = 0,
  Banner = 1,
  Interstitial = 2,
  Rewarded = 4,
  Native = 8,
  MediumRectangle = 16,
  Everything = 31
};
constexpr AdFlags operator|(AdFlags a, AdFlags b) {
  return static_cast<AdFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AdFlags operator&(AdFlags a, AdFlags b) {
  return static_cast<AdFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(AdFlags set, AdFlags f) { return (static_cast<int>(set) & static_cast<int>(f)) != 0; }
AdFlags AdFlagOf(AdType type);

enum class ConsentStatus { Undefined = 0, Accepted = 1, Denied = 2 };
enum class Audience { Undefined = 0, Children = 1, NotChildren = 2 };

enum class AdErrorCode {
  Internal,
  NotReady,
  ManagerIsDisabled,
  NoConnection,
  NoFill,
  Timeout,
  IntervalNotYetPassed,
  AlreadyDisplayed,
  NotInitialized,
  NotPassedDesktopCheck
};

const char* AdTypeName(AdType t);
const char* AdPositionName(AdPosition p);
const char* AdSizeName(AdSize s);
const char* AdErrorCodeName(AdErrorCode c);
const char* ConsentStatusName(ConsentStatus c);
const char* AudienceName(Audience a);

struct AdError {
  AdErrorCode code = AdErrorCode::Internal;
  std::string message;
};

// What the SDK reports with each impression (opening of a full-screen ad,
// banner impression).
struct AdImpression {
  AdType type = AdType::None;
  std::string network;      // ad network name
  std::string creative_id;  // may be empty
  std::string ad_unit;      // placement / ad unit identifier
  double revenue = 0;       // this impression, in `currency`
  double lifetime_revenue = 0;
  int depth = 0;  // impressions so far on this install, this one included
  std::string precision = "estimated";
  std::string currency = "USD";
};

// The house ad shown when no paid ad is available.
struct LastPageAdContent {
  std::string headline, ad_text, destination_url, image_url, icon_url;
};

}  // namespace engine
