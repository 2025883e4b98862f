/*
 * Maps the ads enums to text and ad types to flag bits. The VEXO_ENUM tables and the switch
 * functions spell the same names separately, so an enumerator that is added or renamed in one of
 * those enums needs the same edit in both places. The name functions return string literals, which
 * stay valid for the whole run and are not freed by the caller.
 */
#include "engine/platform/ads_types.h"

#include "engine/core/registry.h"

namespace engine {

VEXO_ENUM(AdType, {{"Banner", AdType::Banner},
                   {"Interstitial", AdType::Interstitial},
                   {"Rewarded", AdType::Rewarded},
                   {"Native", AdType::Native},
                   {"None", AdType::None}});
VEXO_ENUM(AdPosition, {{"TopCenter", AdPosition::TopCenter},
                       {"TopLeft", AdPosition::TopLeft},
                       {"TopRight", AdPosition::TopRight},
                       {"BottomCenter", AdPosition::BottomCenter},
                       {"BottomLeft", AdPosition::BottomLeft},
                       {"BottomRight", AdPosition::BottomRight},
                       {"Undefined", AdPosition::Undefined}});
VEXO_ENUM(AdSize, {{"Banner", AdSize::Banner},
                   {"AdaptiveBanner", AdSize::AdaptiveBanner},
                   {"SmartBanner", AdSize::SmartBanner},
                   {"Leaderboard", AdSize::Leaderboard},
                   {"MediumRectangle", AdSize::MediumRectangle},
                   {"AdaptiveFullWidth", AdSize::AdaptiveFullWidth},
                   {"ThinBanner", AdSize::ThinBanner}});

// For the four real formats the flag is 1 shifted left by the type's number, so Rewarded, 2,
// becomes 4. None is type 4, and the same shift would give 16, the MediumRectangle bit, which is
// why the cases are spelled out.
AdFlags AdFlagOf(AdType type) {
  switch (type) {
    case AdType::Banner:
      return AdFlags::Banner;
    case AdType::Interstitial:
      return AdFlags::Interstitial;
    case AdType::Rewarded:
      return AdFlags::Rewarded;
    case AdType::Native:
      return AdFlags::Native;
    // None and out-of-range numbers give no bits, so HasFlag with this result is false for every
    // set.
    default:
      return AdFlags::None;
  }
}

const char* AdTypeName(AdType t) {
  switch (t) {
    case AdType::Banner:
      return "Banner";
    case AdType::Interstitial:
      return "Interstitial";
    case AdType::Rewarded:
      return "Rewarded";
    case AdType::Native:
      return "Native";
    case AdType::None:
      return "None";
  }
  // Reached only by a number cast to AdType that matches no enumerator. Leaving out a default
  // label lets compilers warn when a new enumerator has no case.
  return "None";
}

const char* AdPositionName(AdPosition p) {
  switch (p) {
    case AdPosition::TopCenter:
      return "TopCenter";
    case AdPosition::TopLeft:
      return "TopLeft";
    case AdPosition::TopRight:
      return "TopRight";
    case AdPosition::BottomCenter:
      return "BottomCenter";
    case AdPosition::BottomLeft:
      return "BottomLeft";
    case AdPosition::BottomRight:
      return "BottomRight";
    case AdPosition::Undefined:
      return "Undefined";
  }
  // The numbering skips 6, so a 6 cast to AdPosition ends here and reads the same as the real
  // Undefined, which is 7.
  return "Undefined";
}

const char* AdSizeName(AdSize s) {
  switch (s) {
    case AdSize::Banner:
      return "Banner";
    case AdSize::AdaptiveBanner:
      return "AdaptiveBanner";
    case AdSize::SmartBanner:
      return "SmartBanner";
    case AdSize::Leaderboard:
      return "Leaderboard";
    case AdSize::MediumRectangle:
      return "MediumRectangle";
    case AdSize::AdaptiveFullWidth:
      return "AdaptiveFullWidth";
    case AdSize::ThinBanner:
      return "ThinBanner";
  }
  // AdSize starts at 1 and has no None of its own, so this text marks a value outside the enum,
  // such as a zero-initialised one. The AdSize table above has no entry for it.
  return "None";
}

const char* AdErrorCodeName(AdErrorCode c) {
  switch (c) {
    case AdErrorCode::Internal:
      return "Internal";
    case AdErrorCode::NotReady:
      return "NotReady";
    case AdErrorCode::ManagerIsDisabled:
      return "ManagerIsDisabled";
    case AdErrorCode::NoConnection:
      return "NoConnection";
    case AdErrorCode::NoFill:
      return "NoFill";
    case AdErrorCode::Timeout:
      return "Timeout";
    case AdErrorCode::IntervalNotYetPassed:
      return "IntervalNotYetPassed";
    case AdErrorCode::AlreadyDisplayed:
      return "AlreadyDisplayed";
    case AdErrorCode::NotInitialized:
      return "NotInitialized";
    case AdErrorCode::NotPassedDesktopCheck:
      return "NotPassedDesktopCheck";
  }
  // An unknown code reads as Internal, which is also the default code of AdError.
  return "Internal";
}

const char* ConsentStatusName(ConsentStatus c) {
  switch (c) {
    case ConsentStatus::Undefined:
      return "Undefined";
    case ConsentStatus::Accepted:
      return "Accepted";
    case ConsentStatus::Denied:
      return "Denied";
  }
  return "Undefined";
}

const char* AudienceName(Audience a) {
  switch (a) {
    case Audience::Undefined:
      return "Undefined";
    case Audience::Children:
      return "Children";
    case Audience::NotChildren:
      return "NotChildren";
  }
  return "Undefined";
}

}  // namespace engine
