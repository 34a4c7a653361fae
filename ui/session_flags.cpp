/*
 * Keeps both session flags in file-local globals that start at 0; the setters store any value
 * unchecked.
 */
#include "ui/session_flags.h"

namespace zq {
namespace {

std::uint8_t g_metric_flag = 0;
std::uint8_t g_email_flag = 0;

}  // namespace

std::uint8_t metric_flag() { return g_metric_flag; }
void set_metric_flag(std::uint8_t flag) { g_metric_flag = flag; }

std::uint8_t email_flag() { return g_email_flag; }
void set_email_flag(std::uint8_t flag) { g_email_flag = flag; }

}  // namespace zq
