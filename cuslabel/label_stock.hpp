// The label stock each format prints on, as data the printer is told before it prints. Only
// the preview looks at it. The pitches of #4030 and #4144 and the sheet of #5351 have not been
// measured on real stock: they are numbers to calibrate, kept here.
#pragma once

#include "cuslabel/label_formats.hpp"
#include "platform/paper.hpp"

namespace qdn::cuslabel {

platform::Paper labelStock(LabelFormat format);

}  // namespace qdn::cuslabel
