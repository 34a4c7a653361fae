#pragma once
// The report's pictures from the program's embedded resources, decoded by Qt.
#include <QImage>
#include <QString>

#include "output/report_pictures.h"

namespace zq::report {

// Looks a picture up among the embedded files (":/zq/<name>"), lays transparent parts over white and gives its pixels.
class ResourcePictures : public PictureSource {
 public:
  std::optional<PictureImage> picture(const std::string& name) const override;
  // The SVG drawing a picture was rendered from, when the program carries it
  // (":/zq/ZQSchematic.svg" for "ZQSchematic.bmp"); empty otherwise. The
  // report's painter draws such a picture from its drawing, at the device's
  // own resolution, rather than enlarging the pixels.
  QString drawing(const std::string& name) const;
};

// Pixels of a QImage (transparent parts over white), and back.
PictureImage picture_from_qimage(const QImage& image);
QImage qimage_from_picture(const PictureImage& picture);

}  // namespace zq::report
