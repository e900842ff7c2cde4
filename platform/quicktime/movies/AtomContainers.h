#pragma once
// Atom containers: ordered trees of typed, numbered atoms, each either a leaf holding bytes or a
// parent of further atoms, kept in memory and flattened into the published atom-container layout
// (a 12-byte container header, then the root atom 'sean' and every atom with a 20-byte header:
// size, type, identifier, reserved 16 bits, child count, reserved 32 bits; all big-endian). The
// VR tracks carry them as sample data and sample descriptions.

#include "platform/quicktime/MacTypes.h"

#include <cstdint>
#include <vector>

struct AtomContainerRecord;
using QTAtomContainer = AtomContainerRecord*;
using QTAtom = int32_t;
using QTAtomType = OSType;
using QTAtomID = int32_t;

// The container itself as a parent.
constexpr QTAtom kParentAtomIsContainer = 0;

OSErr QTNewAtomContainer(QTAtomContainer* outContainer);
OSErr QTDisposeAtomContainer(QTAtomContainer container);
// Inserts an atom under the parent: identifier 0 takes the lowest identifier (from 1) that no
// sibling of the type has; index is the 1-based place among the siblings of the type (0, or one
// past the last, appends). paramErr for a missing container or parent, a parent that holds data,
// a negative size, a taken identifier or an index beyond the end.
OSErr QTInsertChild(QTAtomContainer container, QTAtom parent, QTAtomType type, QTAtomID id, int16_t index,
                    int32_t dataSize, const void* data, QTAtom* outAtom);
OSErr QTGetAtomTypeAndID(QTAtomContainer container, QTAtom atom, QTAtomType* outType, QTAtomID* outID);
int16_t QTCountChildrenOfType(QTAtomContainer container, QTAtom parent, QTAtomType type);
// The index-th (1-based) child of the type, 0 when there is none.
QTAtom QTFindChildByIndex(QTAtomContainer container, QTAtom parent, QTAtomType type, int16_t index,
                          QTAtomID* outID);
QTAtom QTFindChildByID(QTAtomContainer container, QTAtom parent, QTAtomType type, QTAtomID id);
// The atom's bytes (a leaf's data; none for a parent).
OSErr QTCopyAtomData(QTAtomContainer container, QTAtom atom, std::vector<uint8_t>& outData);
// The whole container in the published layout.
std::vector<uint8_t> QTFlattenAtomContainer(QTAtomContainer container);
