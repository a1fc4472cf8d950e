#include "report/problem_line.hpp"

#include "report/format.hpp"

namespace quendo {

void writeProblemLine(const RunContext& ctx, TextFile& out, bool leadingEmptyLine) {
  // The leading slash gives the empty line before the problem line; the
  // repeat just before the iteration leaves it out.
  static const Format kStageLine{"(/6X,'Stage No :',I2,2X,A70)"};
  static const Format kTitleLine{"(/6X,A70)"};
  static const Format kLongTermLine{"(/6X,'Long Term :',2X,A70)"};
  static const Format kStageLineOnly{"(6X,'Stage No :',I2,2X,A70)"};
  static const Format kTitleLineOnly{"(6X,A70)"};
  static const Format kLongTermLineOnly{"(6X,'Long Term :',2X,A70)"};
  if (ctx.control.stageCode > 1) {
    (leadingEmptyLine ? kStageLine : kStageLineOnly)(out, ctx.problemCounter, ctx.firstTitle);
  } else if (ctx.problemCounter == 1) {
    (leadingEmptyLine ? kTitleLine : kTitleLineOnly)(out, ctx.title);
  } else {
    (leadingEmptyLine ? kLongTermLine : kLongTermLineOnly)(out, ctx.firstTitle);
  }
}

}  // namespace quendo
