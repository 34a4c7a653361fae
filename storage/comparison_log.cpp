/*
 * Turns a design record into one row of the comparison log, each row being a spreadsheet line of
 * quoted fields. The column table is shared by the header and the row, so each header title stays
 * above its value. log_columns picks the window's slice of the table, join_row quotes and joins
 * its fields, and append_log_row hands the header and the row to append_to_file. That call writes
 * the header only when it creates the file.
 */
#include "storage/comparison_log.h"

#include "platform/quoted_text.h"
#include "platform/working_folder.h"

namespace zq {
namespace {

// The log's own titles; they do not follow the screen labels.
constexpr LogColumn kColumns[] = {
    {"Freq", "F", nullptr},
    {"RR", "RR", nullptr},
    {"Cyl Diam", "CD", nullptr},
    {"L/D", "LD", nullptr},
    {"CylCap", "C", nullptr},
    {"XC", "XC", nullptr},
    {"BandWidth", "BW", nullptr},
    {"Q", "Q", nullptr},
    {"TotalLength", "TL", nullptr},
    {"measured BW", "MBW", nullptr},
    {"Variance", "V", nullptr},
    {"WireDiameter", "WD", nullptr},
    {"WireSpacing", "SP", nullptr},
    {"TPI", "TPI", nullptr},
    {"Cyl to Wire Cap", "EWC", nullptr},
    {"Cyl to Coil Cap", "ECC", nullptr},
    {"Total Capacitance", "EWC", "ECC"},  // the two capacitances, not TCC
    {"CoilInductance", "CI", nullptr},
    {"No.Turns", "NT", nullptr},
    {"CoilLength", "CL", nullptr},
    {"LengthCoilWire", "LW", nullptr},
    {"CylinderLength", "CCL", nullptr},
    {"CoilDiam", "CCD", nullptr},
    {"%WaveLength", "PWL", nullptr},
    {"LengthPhaseWire", "LPW", nullptr},
    {"PhCoilDiam", "PCCD", nullptr},
    {"PhCoilTurns", "PCNT", nullptr},
    {"Ratio", "RAT", nullptr},
    {"Factor", "FAC", nullptr},
    {"AntennaEfficiency", "AE", nullptr},
    {"Wire Resistance", "WR", nullptr},
    {"DB Loss", "DBL", nullptr},
    {"Sc Length", "SCT", nullptr},
    {"Sc Turns", "SCL", nullptr},
    {"SC Inductance", "SCI", nullptr},
    {"Sc Diam", "SCD", nullptr},
    {"Sc Wire Length", "SCWL", nullptr},
    {"Matching Capacitoy in mfd", "MC", nullptr},
    {"Assumed Radiation Resistance:", "ARR", nullptr},  // imperial window only
};

// Header titles and values are both cut to this many characters before quoting.
constexpr std::size_t kFieldWidth = 20;

// `text_of` gives each column's text; the row comes back as one line ending in CR LF.
template <typename Text>
std::string join_row(std::span<const LogColumn> columns, Text text_of) {
  std::string row;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // The comma goes before every field but the first, so no row ends in a comma.
    if (i) row += ',';
    row += csv_field(text_of(columns[i]));
  }
  row += "\r\n";
  return row;
}

}  // namespace

std::span<const LogColumn> log_columns(UnitSystem units) {
  std::span<const LogColumn> all(kColumns);
  // The metric window leaves out only the table's last entry, ARR, which is why ARR must stay
  // last.
  return units == UnitSystem::Imperial ? all : all.first(all.size() - 1);
}

// For example, "Assumed Radiation Resistance:" is cut to "Assumed Radiation Re" and then put in
// quotes.
std::string csv_field(std::string_view text) {
  text = text.substr(0, kFieldWidth);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return double_quoted(text);
}

std::string log_header(UnitSystem units) {
  return join_row(log_columns(units), [](const LogColumn& c) { return std::string(c.title); });
}

std::string log_row(const DesignRecord& record, UnitSystem units) {
  return join_row(log_columns(units), [&](const LogColumn& c) {
    // Every key in the table must be one the record knows, because the optional is read without a
    // check.
    Decimal value = *record.get(c.value);
    // Only the "Total Capacitance" column has a second key, so its field is the sum EWC + ECC.
    if (c.plus) value = value + *record.get(c.plus);
    return value_text(value);
  });
}

// Header and row are built for the same units, so a log started by one window keeps that window's
// column count.
AppendResult append_log_row(const std::filesystem::path& log, const DesignRecord& record, UnitSystem units) {
  return append_to_file(log, log_header(units), log_row(record, units));
}

std::string log_path_in_working_folder() {
#ifdef _WIN32
  return path_in_working_folder("zq.csv");
#else
  // Names are case-sensitive here: the path must name the file rows go to.
  return path_in_working_folder(kLogFileName);
#endif
}

}  // namespace zq
