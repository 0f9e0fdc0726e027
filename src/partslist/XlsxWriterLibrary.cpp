// libxlsxwriter, loaded at the first workbook written: it and the libraries it pulls in are
// not loaded at the start.
#include "platform/LazyLibrary.h"

#include <xlsxwriter.h>

namespace {
// The functions below define the names that xlsxwriter.h declares, so callers use the ordinary
// library calls and reach this one shared object through the macro. constinit makes the compiler
// reject a constructor that would have to run at program start, so the object is ready before any
// dynamic initialisation.
constinit TLazyLibrary xlsxWriterLibrary("libxlsxwriter.so.4", "The workbook library");
} // namespace

extern "C" {

// The signatures must stay identical to those in xlsxwriter.h, as C linkage allows no second
// version of a name. An alignment sets either the horizontal or the vertical direction, so two
// calls combine.
void format_set_align(lxw_format *format, uint8_t alignment)
{
    // The macro's second argument must be the name of the enclosing function, followed by its
    // parameters in their order.
    PARDEX_LAZY_CALL(xlsxWriterLibrary, format_set_align, format, alignment);
}

void format_set_bg_color(lxw_format *format, lxw_color_t color)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, format_set_bg_color, format, color);
}

void format_set_border(lxw_format *format, uint8_t style)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, format_set_border, format, style);
}

void format_set_font_color(lxw_format *format, lxw_color_t color)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, format_set_font_color, format, color);
}

void format_set_font_size(lxw_format *format, double size)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, format_set_font_size, format, size);
}

void format_set_pattern(lxw_format *format, uint8_t index)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, format_set_pattern, format, index);
}

void format_set_text_wrap(lxw_format *format)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, format_set_text_wrap, format);
}

void format_set_underline(lxw_format *format, uint8_t style)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, format_set_underline, format, style);
}

char *lxw_strerror(lxw_error error)
{
    // No return statement stands around the macro, so in functions with a result the macro itself
    // has to return it.
    PARDEX_LAZY_CALL(xlsxWriterLibrary, lxw_strerror, error);
}

// The workbook owns the format; callers do not free it, and must not use it after workbook_close.
lxw_format *workbook_add_format(lxw_workbook *workbook)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, workbook_add_format, workbook);
}

// Gives null when the library refuses the name, for instance one already used in the workbook.
lxw_worksheet *workbook_add_worksheet(lxw_workbook *workbook, const char *name)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, workbook_add_worksheet, workbook, name);
}

lxw_error workbook_close(lxw_workbook *workbook)
{
    // Writes the file and frees the workbook with its sheets and formats, so it has to be the last
    // call for them. Errors in writing the file show up here, not at the single cells.
    PARDEX_LAZY_CALL(xlsxWriterLibrary, workbook_close, workbook);
}

lxw_workbook *workbook_new_opt(const char *filename, lxw_workbook_options *options)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, workbook_new_opt, filename, options);
}

// Rows and columns count from 0 in this library, here and in the worksheet functions below,
// whereas TXlsxSheet counts from 1: its cell (1,1) is (0,0) here.
lxw_error worksheet_autofilter(lxw_worksheet *worksheet, lxw_row_t firstRow, lxw_col_t firstCol,
                               lxw_row_t lastRow, lxw_col_t lastCol)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, worksheet_autofilter, worksheet, firstRow, firstCol,
                     lastRow, lastCol);
}

// The picture is binary data that may contain zero bytes, so its length travels in size.
lxw_error worksheet_insert_image_buffer_opt(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col,
                                            const unsigned char *buffer, size_t size,
                                            lxw_image_options *options)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, worksheet_insert_image_buffer_opt, worksheet, row, col,
                     buffer, size, options);
}

lxw_error worksheet_set_column(lxw_worksheet *worksheet, lxw_col_t firstCol, lxw_col_t lastCol,
                               double width, lxw_format *format)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, worksheet_set_column, worksheet, firstCol, lastCol, width,
                     format);
}

// The height is in points, whereas worksheet_set_column takes its width in character units.
lxw_error worksheet_set_row(lxw_worksheet *worksheet, lxw_row_t row, double height,
                            lxw_format *format)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, worksheet_set_row, worksheet, row, height, format);
}

// Serves cells that have a look but no value; without a format the library writes nothing.
lxw_error worksheet_write_blank(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col,
                                lxw_format *format)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, worksheet_write_blank, worksheet, row, col, format);
}

lxw_error worksheet_write_number(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col,
                                 double number, lxw_format *format)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, worksheet_write_number, worksheet, row, col, number,
                     format);
}

// The text is expected as UTF-8 and ends at its first zero byte.
lxw_error worksheet_write_string(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col,
                                 const char *string, lxw_format *format)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, worksheet_write_string, worksheet, row, col, string,
                     format);
}

// string is the text shown in place of url; it and tooltip may be null.
lxw_error worksheet_write_url_opt(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col,
                                  const char *url, lxw_format *format, const char *string,
                                  const char *tooltip)
{
    PARDEX_LAZY_CALL(xlsxWriterLibrary, worksheet_write_url_opt, worksheet, row, col, url, format,
                     string, tooltip);
}

} // extern "C"
