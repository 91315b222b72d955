// What blocks a step of a field object, by the direction of the step: the cells (dc, dr)
// relative to the mover's cell where another solid object blocks with contact (always, or
// only when it stands between columns or rows), and where it blocks only while walking in
// one of the listed directions. The texts are the table as written; collision_rules.cpp
// reads them once.
#include "field/collision_table.h"

// | step | contact: always | contact: only when | moving |
const CollisionTableRow kCollisionTable[kCollisionSteps] = {
    {"up", 0, -1,
     "(-1,-1), (0,-1), (1,-1)",
     "(-2,-1) between columns; (-1,-2), (0,-2), (1,-2) between rows; (-2,-2) between columns and rows",
     "(-2,-1) R; (2,-1) L; (-1,-2) D, DR; (0,-2) D; (1,-2) D, DL; (-2,-2) DR, and D when between columns only; (2,-2) DL; (-2,0) UR; (2,0) UL"},
    {"down", 0, 1,
     "(-1,1), (0,1), (1,1)",
     "(-2,1) between columns",
     "(-2,1) R; (2,1) L; (-2,0) DR; (2,0) DL; (-1,2) U, UR; (0,2) U; (1,2) U, UL; (-2,2) UR, and U when between columns; (2,2) UL"},
    {"left", -1, 0,
     "(-2,0)",
     "(-3,0) between columns; (-2,1) between rows; (-3,1) between columns and rows",
     "(-3,0) R; (-2,-1) D, DL, DR; (-1,-1) to (3,-1) DL, DR; (-2,1) to (3,1) UL, UR"},
    {"right", 1, 0,
     "(2,0)",
     "(2,1) between rows",
     "(3,0) L; (-2,-1) to (3,-1) DL, DR, and (2,-1) also D; (-2,1) to (3,1) UL, UR"},
    {"up-left", -1, -1,
     "(-2,-1) to (1,-1); (-2,0)",
     "(-3,-1), (-3,0) between columns; (-2,-2) to (1,-2) between rows; (-3,-2) between columns and rows",
     "(-3,-2) DR, UR, and D when between columns; (-2,-2) D, DR, UR; (-1,-2), (0,-2) D, DL, DR, UL, UR; (1,-2) D, DL, UL; (2,-2) DL, UL; (-3,-1) DR, R; (2,-1) DL, L; (-3,0) R, UR; (2,0) L, UL"},
    {"up-right", 1, -1,
     "(-1,-1) to (2,-1); (2,0)",
     "(-2,-1) between columns; (-1,-2) to (2,-2) between rows; (-2,-2) between columns and rows",
     "(-2,-2) DR, UR, and D when between columns; (-1,-2) D, DR, UR; (0,-2), (1,-2) D, DL, DR, UL, UR; (2,-2) D, DL, UL; (3,-2) DL, UL; (-2,-1) DR, R; (3,-1) DL, L; (-2,0) R, UR; (3,0) L, UL"},
    {"down-left", -1, 1,
     "(-2,0); (-2,1) to (1,1)",
     "(-3,0), (-3,1) between columns; (-2,2) to (1,2) between rows; (-3,2) between columns and rows",
     "(2,0) DL, L; (-3,0) DR, R; (-3,1) R, UR; (2,1) L, UL; (-3,2) DR, UR, and D when between columns; (-2,2) D, DR, UR; (-1,2), (0,2) D, DL, DR, UL, UR; (1,2) D, DL, UL; (2,2) DL, UL"},
    {"down-right", 1, 1,
     "(2,0); (-1,1) to (2,1)",
     "(-2,1) between columns; (-1,2) to (2,2) between rows; (-2,2) between columns and rows",
     "(-2,0) DR, R; (3,0) DL, L; (-2,1) R, UR; (3,1) L, UL; (-2,2) DR, UR, and D when between columns; (-1,2) D, DR, UR; (0,2), (1,2) D, DL, DR, UL, UR; (2,2) D, DL, UL; (3,2) DL, UL"},
};
