/*
 * Lets a walk count directly into an analysis, which must outlive the counters.
 */
#include "concat/analysis_state.h"

WalkCounters analysis_counters(NumberAnalysis& analysis) {
    return WalkCounters{analysis.found_count, analysis.row_count, analysis.scan_stopped};
}
