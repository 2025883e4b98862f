// A text table as it comes over the network, in one format per target.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "framework/localization/localization_text.h"

using Vexo::TextFormat;
using Vexo::Localization::LocalizationText;

#if defined(VEXO_FUZZ_TEXT_JSON)
constexpr TextFormat kFormat = TextFormat::JsonSingleRoot;
#elif defined(VEXO_FUZZ_TEXT_XML)
constexpr TextFormat kFormat = TextFormat::XmlSingleRoot;
#else
constexpr TextFormat kFormat = TextFormat::Obsolete;  // CSV
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
  std::string content(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<LocalizationText> table;
  try {
    if (LocalizationText::TryParse(content, kFormat, table, "English") && table)
      for (auto& d : table->data) table->Get(d.key, "-");
  } catch (const std::exception&) {
    // Malformed JSON and XML are reported by throwing; the loader catches it.
  }
  return 0;
}
