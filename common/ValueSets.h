#pragma once
// The value sets the job file, the engine, the views and the dialogs share. The numbers are
// stored in job files and fill the lists of choices entry by entry, so they never change.

// The application's run state.
enum APP_STATE {
    asIdle = 0,
    asNewJobWizard = 1,
    asJobDialog = 2,
    asCompareStarting = 3,
    asComparing = 4,
    asCompared = 6,
    asSyncStarting = 7,
    asSynchronizing = 8,
    asSynchronized = 9,
    asStopped = 10,
    asCompareFailed = 11,
};

// How a job brings the two folder trees in step.
enum SYNC_METHOD {
    smTwoWayCopyMissing = 0,
    smTwoWayNewerWins = 1,
    smTwoWayOlderWins = 2,
    smTwoWaySmallerWins = 3,
    smTwoWayLargerWins = 4,
    smLeftToRightUpdate = 5,
    smLeftToRightMirror = 6,
    smRightToLeftUpdate = 7,
    smRightToLeftMirror = 8,
};

// What the last run of a job left.
enum LAST_RUN_STATUS {
    lrsNeverRun = 0,
    lrsRootFolderFailed = 1,
    lrsSynchronized = 2,
    lrsStoppedByUser = 3,
    lrsSynchronizedWithFailures = 4,
    lrsSynchronizedUnattended = 5,
    lrsSynchronizedUnattendedWithFailures = 6,
};

// What happens to the machine after a run (POWER_ACTION); the command-line switches d, s, h, l
// carry 1 to 4. The system's headers already use the name POWER_ACTION for a type of their own.
enum JOB_POWER_ACTION {
    paNone = 0,
    paShutDown = 1,
    paStandBy = 2,
    paHibernate = 3,
    paLogOff = 4,
};

// The mode of the date filter and of the size filter.
enum FILTER_MODE {
    fmLessThan = 0,     // earlier or smaller
    fmGreaterThan = 1,  // later or larger
    fmBetween = 2,
};

// The unit of a size bound.
enum SIZE_UNIT {
    suBytes = 0,
    suKB = 1,
    suMB = 2,
    suGB = 3,
};

// What the run log records.
enum LOG_LEVEL {
    llAll = 0,  // every operation
    llErrorsOnly = 1,
};
