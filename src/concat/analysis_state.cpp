// Definitions of the concatenation tasks' shared working values.
#include "concat/analysis_state.h"

#include "shared/shared_values.h"

NTL::ZZ concat_number;
NTL::ZZ piece_value;
int digit_count = 0;
int row_count = 0;
int scan_stopped = 0;
int chain_depth = 0;
int covered = 0;

WalkCounters analysis_counters() {
    return WalkCounters{found_count, row_count, scan_stopped, chain_depth, covered};
}
