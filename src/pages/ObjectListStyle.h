#pragma once

class StsGrid;

// The look of the object lists beside the object pages' keypads: ID and name
// columns (the mouse looks at those two), rows 34 high, grey texts that turn
// white on the selected row.
void styleObjectList (StsGrid& list, int idColumnWidth, int nameColumnWidth);
