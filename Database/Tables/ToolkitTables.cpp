#include "Database/Tables/Tables.h"

namespace Schema {

void addToolkitTables(Catalog& c) {
    // Grid layouts by name: the grid's place, font, lines, editing and rows; then one row per
    // column. The column's place in ColNo order is its index in the grid, which the libraries that
    // read the grid rely on. Shipped with the database; the program never writes them.
    c.table("FlexMaster")
        .text("FlexID")
        .real("flexTop")
        .real("flexLeft")
        .real("flexWidth")
        .text("flexFontName")
        .real("flexFontSize")
        .integer("flexGridlines")
        .integer("flexAllowUserResizing")
        .integer("flexScrollbars")
        .integer("flexEditable")
        .integer("flexRows")
        .integer("FlexHeadRowHeight")
        .integer("FlexRowHeight")
        .primaryKey({"FlexID"});
    c.table("FlexDetail")
        .text("FlexID")
        .real("ColNo")
        .integer("ColWidth")
        .text("ColName")
        .integer("ColAlignment")
        .integer("ColHidden", 0)
        .integer("ColEllipsis", 0)
        .integer("ComboBoxFlag", 0)
        .primaryKey({"FlexID", "ColNo"});

    // The same for report sheets, keyed by the report's name; no report ships a layout.
    c.table("FlexReportMaster")
        .text("FlexID")
        .real("flexTop")
        .real("flexLeft")
        .real("flexWidth")
        .text("flexFontName")
        .real("flexFontSize")
        .integer("flexGridlines")
        .integer("FlexHeadRowHeight")
        .integer("FlexRowHeight")
        .integer("flexAllowUserResizing")
        .primaryKey({"FlexID"});
    c.table("FlexReportDetail")
        .text("FlexID")
        .real("ColNo")
        .integer("ColWidth")
        .text("ColName")
        .integer("ColAlignment")
        .integer("ColHidden", 0)
        .integer("ColEllipsis", 0)
        .primaryKey({"FlexID", "ColNo"});
}

}  // namespace Schema
