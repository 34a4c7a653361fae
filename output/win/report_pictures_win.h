#pragma once
// The report's pictures on Windows: the resources of type "ZQREPORTPICTURE"
// the program carries (output/win/report_pictures.rc), decoded by the
// system's imaging component (GIF, BMP and JPEG alike).
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "output/report_pictures.h"

namespace zq::report {

inline constexpr const char* kReportPictureType = "ZQREPORTPICTURE";

// Decodes an image file held in memory; transparent parts are laid over
// white. nullopt when the bytes are no image the system can read.
std::optional<PictureImage> decode_picture(const std::uint8_t* bytes, std::size_t size);

class ResourcePicturesWin : public PictureSource {
 public:
  // `module`: where the resources are; null for the program itself.
  explicit ResourcePicturesWin(HMODULE module = nullptr) : module_(module) {}
  std::optional<PictureImage> picture(const std::string& name) const override;

 private:
  HMODULE module_;
};

}  // namespace zq::report
