/*
 * Builds a mailing's files in a per-run folder. prepare_mail_folder settles and creates the
 * folder, and a random two-digit run number names the files. The page images already copied there
 * as run-and-page .wmf files are wrapped as hex pictures into an RTF document. WriteMailBody
 * writes the HTML body, then that RTF, then copies it to Report.RTF; if the report fails it
 * removes any earlier Report.RTF. The MailState, random source and clock come in through
 * ExportContext. The state must hold its run number and folder before any path is derived.
 */
#include "output/mail_export.h"

#include <filesystem>
#include <ostream>
#include <sstream>
#include <system_error>

#include "platform/regular_file.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

// Line end used for the body lines, the picture headers and the hex lines.
constexpr std::string_view kCrLf = "\r\n";

// Far above any page image or document of a one-page report; a file beyond
// it is not one of the report's own.
constexpr std::size_t kMaxPageImageBytes = std::size_t{256} << 20;
constexpr std::size_t kMaxDocumentBytes = std::size_t{1024} << 20;

// Ranges of the random draws.
constexpr int kRunNumberLow = 11;
// Both ends are inclusive, so every run number has exactly two digits; for run 42, page 1's copy
// is named 421.wmf.
constexpr int kRunNumberHigh = 99;
constexpr std::int64_t kPictureTagLow = 1111111111;
// Tags are drawn inclusively from this range, and one tag is written into every picture of a
// document.
constexpr std::int64_t kPictureTagHigh = 1410065407;

// The page picture: the report page in thousandths of an inch, brought to
// hundredths of a millimetre by 2.54 (exact: × 254 / 100, fraction dropped)
// and to twips by the goal factor.
constexpr std::int64_t kPageWidth = 8000;
constexpr std::int64_t kPageHeight = 12440;
constexpr std::int64_t kMargin = 197;
constexpr int kPictureScale = 100;
constexpr double kGoalFactor = 0.5669;

// Integer division drops the fraction: 12440 × 254 = 3159760, so the height keeps 31597 and loses
// 0.6.
constexpr std::int64_t to_hundredths_mm(std::int64_t thousandths_inch) { return thousandths_inch * 254 / 100; }
constexpr std::int64_t kPictureWidth = to_hundredths_mm(kPageWidth);    // 20320
constexpr std::int64_t kPictureHeight = to_hundredths_mm(kPageHeight);  // 31597
// 197 × 254 / 100 = 500.38, kept as 500 and written as the left and top margins; kRtfDocFormat
// sets the right and bottom margins to the same 500.
constexpr std::int64_t kMarginTwips = to_hundredths_mm(kMargin);        // 500

std::int64_t goal(std::int64_t size) { return static_cast<std::int64_t>(static_cast<double>(size) * kGoalFactor); }

// Mail body pieces; the first five carry their own line break, and every
// piece is written as a line of its own.
constexpr std::string_view kBodyPieces[] = {
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n",
    "<HTML><HEAD>\r\n",
    "<META content=\"text/html; charset=iso-8859-1\" http-equiv=Content-Type>\r\n",
    "<META content=\"MSHTML 5.00.2614.3500\" name=GENERATOR></HEAD>\r\n",
    "<BODY bgColor=#FFFFFF><DIV>\r\n",
    "</DIV></BODY></HTML>",
};

// Document start up to the creation time: character set, Times New Roman and
// its variants for other character sets, the 16 colours, the Normal styles.
constexpr std::string_view kRtfHead =
    "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\stshfdbch0\\stshfloch0\\stshfhich0\\stshfbi0"
    "\\deflang3081\\deflangfe3081"
    "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
    "{\\f36\\froman\\fcharset238\\fprq2 Times New Roman CE;}"
    "{\\f37\\froman\\fcharset204\\fprq2 Times New Roman Cyr;}"
    "{\\f39\\froman\\fcharset161\\fprq2 Times New Roman Greek;}"
    "{\\f40\\froman\\fcharset162\\fprq2 Times New Roman Tur;}"
    "{\\f41\\froman\\fcharset177\\fprq2 Times New Roman (Hebrew);}"
    "{\\f42\\froman\\fcharset178\\fprq2 Times New Roman (Arabic);}"
    "{\\f43\\froman\\fcharset186\\fprq2 Times New Roman Baltic;}}"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;"
    "\\red0\\green255\\blue0;\\red255\\green0\\blue255;\\red255\\green0\\blue0;"
    "\\red255\\green255\\blue0;\\red255\\green255\\blue255;\\red0\\green0\\blue128;"
    "\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;"
    "\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;"
    "\\red192\\green192\\blue192;}"
    "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 "
    "\\fs24\\lang3081\\langfe3081\\cgrid\\langnp3081\\langfenp3081 \\snext0 Normal;}"
    "{\\*\\cs10 \\additive \\ssemihidden Default Paragraph Font;}"
    "{\\*\\ts11\\tsrowd\\trftsWidthB3\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3"
    "\\tscellwidthfts0\\tsvertalt\\tsbrdrt\\tsbrdrl\\tsbrdrb\\tsbrdrr\\tsbrdrdgl\\tsbrdrdgr\\tsbrdrh\\tsbrdrv "
    "\\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 "
    "\\fs20\\lang1024\\langfe1024\\cgrid\\langnp1024\\langfenp1024 \\snext11 \\ssemihidden Normal Table;}}"
    "{\\*\\rsidtbl \\rsid13835495}"
    "{\\*\\generator ZQ Antenna Designer;}"
    "{\\info{\\title   }{\\author ZQ Antenna Designer}{\\operator ZQ Antenna Designer}";

// Closes the info group left open by kRtfHead, after the two time groups, and ends the line.
constexpr std::string_view kRtfInfoTail =
    "{\\version1}{\\edmins4}{\\nofpages2}{\\nofwords0}"
    "{\\nofchars2}"
    "{\\*\\company ZQ Antenna Designer}"
    "{\\nofcharsws2}{\\vern16437}}\r\n";

// Document format after the paper size and the left and top margins: the
// right and bottom margins match them, everything else is a plain document.
constexpr std::string_view kRtfDocFormat =
    "\\widowctrl\\ftnbj\\aenddoc\\noxlattoyen\\expshrtn\\noultrlspc\\dntblnsbdb\\nospaceforul"
    "\\margr500\\margb500\\formshade\\horzdoc\\dgmargin\\dghspace180\\dgvspace180"
    "\\dghorigin500\\dgvorigin500\\dghshow1\\dgvshow1\\jexpand\\viewkind1\\viewscale100"
    "\\pgbrdrhead\\pgbrdrfoot\\splytwnine\\ftnlytwnine\\htmautsp\\nolnhtadjtbl\\useltbejstfyrtlcl"
    "\\lytcalctblwd\\lyttblrtgr\\lnbrkrule\\nobrkwrptbl\\snaptogridincell\\allowfieldendsel"
    "\\wrppunct\\asianbrkrule\\rsidroot13835495 \\fet0\\sectd \r\n";

// Section defaults, ending by resetting paragraph formatting before the Normal paragraph.
constexpr std::string_view kRtfSection =
    "\\linex0\\headery708\\footery708\\colsx708\\endnhere\\sectlinegrid360\\sectdefaultcl\\sftnbj "
    "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}"
    "{\\*\\pnseclvl2\\pnucltr\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}"
    "{\\*\\pnseclvl3\\pndec\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}"
    "{\\*\\pnseclvl4\\pnlcltr\\pnstart1\\pnindent720\\pnhang {\\pntxta )}}"
    "{\\*\\pnseclvl5\\pndec\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}"
    "{\\*\\pnseclvl6\\pnlcltr\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}"
    "{\\*\\pnseclvl7\\pnlcrm\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}"
    "{\\*\\pnseclvl8\\pnlcltr\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}"
    "{\\*\\pnseclvl9\\pnlcrm\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}"
    "\\pard\\plain \r\n";

// The Normal paragraph, then the group that holds the pictures.
constexpr std::string_view kRtfParagraph =
    "\\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 "
    "\\fs24\\lang3081\\langfe3081\\cgrid\\langnp3081\\langfenp3081 {\\insrsid13835495";

// Closes the current \pict group and its insrsid group, then opens a fresh insrsid group. Every
// page, including the last, therefore leaves one group open for kRtfEnding to close.
constexpr std::string_view kPictureClosing = "}}{\\insrsid13835495";
// The first brace closes the last insrsid group and the second closes the document's outermost
// group. It is written only when every page was added.
constexpr std::string_view kRtfEnding = " \r\n\\par }}";

// Writes an RTF time group such as \creatim, with year, month, day, hour and minute as plain
// integers; seconds are not written.
void write_time(std::ostream& out, std::string_view group, const LocalTime& t) {
  out << '{' << group << "\\yr" << t.year << "\\mo" << t.month << "\\dy" << t.day << "\\hr" << t.hour << "\\min"
      << t.minute << '}';
}

// Order matters. Both times must sit inside the info group that kRtfInfoTail closes, and the paper
// size and left/top margins must precede kRtfDocFormat, which ends by starting the section.
// Creation and revision get the same moment.
void write_prologue(std::ostream& out, const LocalTime& t) {
  out << kRtfHead;
  write_time(out, "\\creatim", t);
  write_time(out, "\\revtim", t);
  out << kRtfInfoTail;
  out << "\\paperw11909\\paperh16834\\margl" << kMarginTwips << "\\margt" << kMarginTwips;
  out << kRtfDocFormat << kRtfSection << kRtfParagraph;
}

// Each page's picture header: the full page in hundredths of a millimetre, goals in twips, 100 %
// scale, no cropping. The hex data starts on the next line.
void write_picture_opening(std::ostream& out, std::int64_t tag) {
  out << " {\\pict{\\*\\picprop\\shplid1026{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn fFlipH}{\\sv 0}}" << kCrLf;
  out << "{\\sp{\\sn fFlipV}{\\sv 0}}{\\sp{\\sn pibFlags}{\\sv 2}}{\\sp{\\sn fLine}{\\sv 0}}"
         "{\\sp{\\sn fLayoutInCell}{\\sv 1}}}\\picscalex"
      << kPictureScale << "\\picscaley" << kPictureScale << "\\piccropl0\\piccropr0\\piccropt0\\piccropb0" << kCrLf;
  out << "\\picw" << kPictureWidth << "\\pich" << kPictureHeight << "\\picwgoal" << goal(kPictureWidth) << "\\pichgoal"
      << goal(kPictureHeight) << "\\wmetafile8\\bliptag" << tag << "\\blipupi-58{\\*\\blipuid b09f3721717b6ae0a7a87d"
      << tag << '}' << kCrLf;
}

std::string run_text(const MailState& state) { return std::to_string(state.run_number); }

}  // namespace

// uniform_int_distribution includes both ends, so between(11, 99) can return 11 or 99.
std::int64_t SeededRandom::between(std::int64_t lo, std::int64_t hi) {
  return std::uniform_int_distribution<std::int64_t>(lo, hi)(engine_);
}

RandomSource& system_random() {
  // Seeded once, on the first call, from random_device; every caller shares this one engine and
  // its sequence.
  static SeededRandom random{std::random_device{}()};
  return random;
}

// Creates every missing folder on the path and reports no failure, such as a file standing in the
// way; an empty path does nothing.
void MakeFolderPath(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  fs::create_directories(fs::path(path), ec);
}

void prepare_mail_folder(MailState& state, const std::string& working_folder) {
  // Only an unset folder is derived: the working folder, a separator if it lacks one, then KP. The
  // step below then adds the trailing separator.
  if (state.mail_folder.empty()) {
    state.mail_folder = working_folder;
    if (state.mail_folder.empty() || state.mail_folder.back() != kPathSeparator) state.mail_folder += kPathSeparator;
    state.mail_folder += "KP";
  }
  // Names are appended straight onto the folder, so a caller-set folder without a trailing
  // separator gets one here.
  if (state.mail_folder.back() != kPathSeparator) state.mail_folder += kPathSeparator;
  MakeFolderPath(state.mail_folder);
}

int draw_run_number(RandomSource& random) { return static_cast<int>(random.between(kRunNumberLow, kRunNumberHigh)); }

std::int64_t draw_picture_tag(RandomSource& random) { return random.between(kPictureTagLow, kPictureTagHigh); }

// Run 42, page 3 gives the folder followed by 423.wmf; pages are numbered from 1.
std::string page_copy_path(const MailState& state, int page) {
  return state.mail_folder + run_text(state) + std::to_string(page) + ".wmf";
}
std::string rtf_document_path(const MailState& state) { return state.mail_folder + run_text(state) + ".RTF"; }
// Carries no run number, so each mailing writes the same name; run 42's own files are 42.RTF and
// kp42.html.
std::string report_attachment_path(const MailState& state) { return state.mail_folder + "Report.RTF"; }
std::string mail_body_path(const MailState& state) { return state.mail_folder + "kp" + run_text(state) + ".html"; }

int AppendMetafileHex(std::ostream& out, const std::string& page_copy) {
  const FileRead page = read_regular_file(page_copy, kMaxPageImageBytes);
  // An unreadable copy, or one that is not an ordinary file within kMaxPageImageBytes, returns 1
  // with nothing written.
  if (page.status != ReadStatus::Read) return 1;
  constexpr std::size_t kHeaderBytes = 22;
  constexpr int kBytesPerLine = 64;
  constexpr char kDigits[] = "0123456789ABCDEF";
  int on_line = 0;
  // The first 22 bytes are skipped, so a file of 22 bytes or fewer adds no hex.
  for (std::size_t index = kHeaderBytes; index < page.bytes.size(); ++index) {
    auto byte = static_cast<unsigned char>(page.bytes[index]);
    out << kDigits[byte / 16] << kDigits[byte % 16];
    // A CRLF follows every 64 bytes, which is 128 hex digits. A final partial line gets no line
    // end, and the picture closing follows directly.
    if (++on_line == kBytesPerLine) {
      out << kCrLf;
      on_line = 0;
    }
  }
  return 0;
}

int WriteRtfDocument(const std::string& out_file, const std::vector<std::string>& page_images, std::int64_t picture_tag,
                     const LocalTime& time) {
  // Return codes: 2 for no pages or a failed write, 1 when a page copy could not be read (the
  // partial document is still written), 0 otherwise.
  if (page_images.empty()) return 2;
  // Composed in memory and written in one go, so only an ordinary file (or
  // none) is ever replaced, and never by half a document.
  std::ostringstream out;
  int result = 0;
  write_prologue(out, time);
  for (const std::string& page : page_images) {
    write_picture_opening(out, picture_tag);
    if (AppendMetafileHex(out, page) != 0) {
      result = 1;  // the document stays incomplete, as far as it got
      break;
    }
    out << kPictureClosing;
  }
  if (result == 0) out << kRtfEnding;
  if (!replace_file_atomically(out_file, out.str())) return 2;
  return result;
}

int WriteReportRtf(const std::string& out_file, int page_count, const ExportContext& ctx) {
  if (page_count <= 0) return 2;
  // The tag is drawn before the clock is read. A fixed random source and clock therefore give the
  // same document for the same page copies.
  std::int64_t tag = draw_picture_tag(ctx.random);
  LocalTime time = ctx.clock.now();
  std::vector<std::string> pages;
  // Paths are derived, not checked; a missing copy shows up as result 1 from AppendMetafileHex.
  for (int p = 1; p <= page_count; ++p) pages.push_back(page_copy_path(ctx.state, p));
  return WriteRtfDocument(out_file, pages, tag, time);
}

int WriteMailBody(const std::string& body_file, int page_count, const ExportContext& ctx) {
  std::string body;
  // Each piece gets a CRLF, so the first five lines are each followed by an empty line and the
  // last gets its only line end.
  for (std::string_view piece : kBodyPieces) body.append(piece).append(kCrLf);
  // Only a failed body write returns 2. Once the body exists the result is 0 whether or not a
  // report was made.
  if (!replace_file_atomically(body_file, body)) return 2;
  const std::string report = report_attachment_path(ctx.state);
  // The report is written under the run's own name, then copied to Report.RTF. Result 1, an
  // incomplete document, also counts as failure here.
  if (WriteReportRtf(rtf_document_path(ctx.state), page_count, ctx) == 0 &&
      copy_regular_file(rtf_document_path(ctx.state), report, kMaxDocumentBytes)) {
    return 0;
  }
  // An earlier mailing's report must not travel as this design's report:
  // without a complete document the mail carries none.
  if (file_kind(report) == FileKind::Regular) {
    std::error_code ec;
    fs::remove(report, ec);
  }
  return 0;
}

}  // namespace zq
