// Converting, dumping and verifying catalogue files from the command line.

#include "tools/catalogue/CatalogueTool.h"

#include "foundation/streams/LDataStream.h"
#include "layers/catalogue/ChunkedFormat.h"
#include "layers/catalogue/TLineCatalogueConverter.h"
#include "layers/catalogue/TMetaChunkedDI.h"
#include "platform/powerplant/LException.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace catalogue_tool {

namespace {

bool ReadFile(const std::string& path, std::vector<uint8_t>& outBytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    outBytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

int CountLines(const std::vector<uint8_t>& bytes)
{
    int lines = 0;
    for (uint8_t b : bytes)
        lines += b == '\n';
    return lines;
}

class Counter : public TChunkActionMixin {
public:
    void Take(const uint8_t*, int32_t length, TChunkedLayer*) { bytes += length; ++chunks; }
    int64_t bytes = 0;
    int64_t chunks = 0;
};

class EveryChunk : public TChunker {
public:
    EveryChunk(const TChunkedDI& item, const TChunkGridTables& tables)
        : TChunker(0, item.GetColumnCount(), item.GetRowCount(), tables, nullptr)
    {
        for (int32_t row = 0; row < item.GetRowCount(); ++row)
            for (int32_t column = 0; column < item.GetColumnCount(); ++column)
                MarkChunk(column, row);
        SetCapFlags(true, true);
    }
};

std::unique_ptr<TMetaChunkedDI> Open(std::vector<uint8_t>& bytes, std::ostream& out)
{
    try {
        return std::make_unique<TMetaChunkedDI>(
            std::make_unique<LDataStream>(bytes.data(), int32_t(bytes.size())), std::string());
    } catch (const LException& e) {
        out << "refused: " << e.GetErrorMessage() << "\n";
        return nullptr;
    }
}

} // namespace

int Convert(const std::string& input, const std::string& output, const GridChoice& grid, std::ostream& out)
{
    std::vector<uint8_t> text;
    if (!ReadFile(input, text)) {
        out << "cannot read " << input << "\n";
        return 2;
    }
    TLineCatalogueConverter converter(std::make_unique<LDataStream>(text.data(), int32_t(text.size())),
        CountLines(text));
    converter.SetChunkGrid(int16_t(grid.columns), int16_t(grid.rows), 32767);
    converter.SetCellGrid(grid.capRows, int16_t(grid.columnsPerCell), int16_t(grid.rowsPerCell));
    if (!converter.Convert(output)) {
        out << "failed (" << converter.GetLastError() << "): " << converter.GetLastErrorText()
            << " (line " << converter.GetLineCount() << ")\n";
        return 1;
    }
    out << "wrote " << output << " from " << converter.GetLineCount() << " lines\n";
    return 0;
}

int Dump(const std::string& path, std::ostream& out)
{
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
        out << "cannot read " << path << "\n";
        return 2;
    }
    std::unique_ptr<TMetaChunkedDI> item = Open(bytes, out);
    if (item == nullptr)
        return 1;
    const MetaChunkedHeader& h = item->GetHeader();
    out << "name \"" << h.NameText() << "\" version " << int(h.version) << " kind " << h.indexKind
        << "\nmagnitudes " << h.brightestMagnitude << " to " << h.faintMagnitude << "\ngrid "
        << h.rowCount << " x " << h.columnCount << ", caps " << h.capRows << ", cells "
        << h.rowsPerCell << " x " << h.columnsPerCell << " (" << h.cellRows << " x " << h.cellColumns
        << ")\nchunk index " << h.indexSize << " bytes at " << h.indexOffset << ", cell index "
        << h.cellIndexSize << " bytes at " << h.cellIndexOffset << "\n";
    for (int32_t row = 0; row < h.rowCount; ++row) {
        int64_t bytesInRow = 0;
        for (int32_t column = 0; column < h.columnCount; ++column)
            bytesInRow += item->GetChunkInfo(column, row, nullptr).length;
        out << "row " << row << ": " << bytesInRow << " bytes\n";
    }
    return 0;
}

int Verify(const std::string& path, std::ostream& out)
{
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
        out << "cannot read " << path << "\n";
        return 2;
    }
    std::unique_ptr<TMetaChunkedDI> item = Open(bytes, out);
    if (item == nullptr)
        return 1;
    const MetaChunkedHeader& h = item->GetHeader();
    int mismatches = 0;
    int64_t indexed = 0;
    if (h.indexKind == chunked::kIndexKindPacked) {
        for (int32_t column = 0; column < h.columnCount; ++column)
            for (int32_t row = 0; row < h.rowCount; ++row) {
                bool pole = row == 0 || row == h.rowCount - 1;
                if (pole && column != 0)
                    continue;
                const uint8_t* whole = bytes.data() + h.indexOffset + (int64_t(column) * h.rowCount + row) * 8;
                ChunkEntry entry = item->GetChunkInfo(column, row, nullptr);
                uint32_t length = chunked::LoadU32(whole) & chunked::kMaxChunkLength;
                if (length != uint32_t(entry.length) ||
                    (length != 0 && chunked::LoadS32(whole + 4) != entry.offset)) {
                    if (++mismatches <= 10)
                        out << "chunk (" << column << ", " << row << "): the indexes disagree\n";
                }
                indexed += entry.length;
            }
    }
    TChunkGridTables tables;
    item->GetGridTables(tables);
    EveryChunk chunker(*item, tables);
    Counter counter;
    item->ForEachVisibleChunk(nullptr, chunker, static_cast<ChunkAction>(&Counter::Take), &counter);
    if (h.indexKind == chunked::kIndexKindPacked && counter.bytes != indexed) {
        out << "the walk found " << counter.bytes << " bytes, the indexes " << indexed << "\n";
        ++mismatches;
    }
    out << (mismatches == 0 ? "sound: " : "damaged: ") << counter.chunks << " chunks, " << counter.bytes
        << " bytes of records\n";
    return mismatches == 0 ? 0 : 1;
}

int Run(const std::vector<std::string>& arguments, std::ostream& out)
{
    const char* usage =
        "usage: catalogue convert <lines> <output> [rows columns capRows rowsPerCell columnsPerCell]\n"
        "       catalogue dump <file>\n"
        "       catalogue verify <file>\n";
    if (arguments.size() >= 3 && arguments[0] == "convert") {
        GridChoice grid;
        if (arguments.size() == 8) {
            try {
                grid = {std::stoi(arguments[3]), std::stoi(arguments[4]), std::stoi(arguments[5]),
                    std::stoi(arguments[6]), std::stoi(arguments[7])};
            } catch (const std::exception&) {
                out << usage;
                return 2;
            }
        } else if (arguments.size() != 3) {
            out << usage;
            return 2;
        }
        return Convert(arguments[1], arguments[2], grid, out);
    }
    if (arguments.size() == 2 && arguments[0] == "dump")
        return Dump(arguments[1], out);
    if (arguments.size() == 2 && arguments[0] == "verify")
        return Verify(arguments[1], out);
    out << usage;
    return 2;
}

} // namespace catalogue_tool
