#!/usr/bin/env python3
"""Writes GLExtensionTable.inc: the entry points the extension loader knows, by group.

Run from the repository root after editing the rows below:
    python3 render/gl/GenerateExtensionTable.py > render/gl/GLExtensionTable.inc
Patterns: {a,b} stands for each alternative in turn, [v] for the name without and with v.
"""
import itertools
import re

GL12 = "glTexImage3D glTexSubImage3D glCopyTexSubImage3D glDrawRangeElements"
GL13 = ("glActiveTexture glClientActiveTexture glMultiTexCoord{1,2,3,4}{d,f,i,s}[v] "
        "gl{Load,Mult}TransposeMatrix{f,d} glCompressedTexImage{1,2,3}D "
        "glCompressedTexSubImage{1,2,3}D glGetCompressedTexImage glSampleCoverage")

PROGRAM = ("glProgramStringARB glBindProgramARB glDeleteProgramsARB glGenProgramsARB "
           "glProgram{Env,Local}Parameter4{d,f}[v]ARB glGetProgram{Env,Local}Parameter{d,f}vARB "
           "glGetProgramivARB glGetProgramStringARB glIsProgramARB")

# (extension, where it is tested: N none, W the WGL string, G the GL string, entry points)
GROUPS = [
    ("WGL_ARB_extensions_string", "N", "wglGetExtensionsStringARB"),
    ("WGL_ARB_pbuffer", "W", "wglCreatePbufferARB wglGetPbufferDCARB wglReleasePbufferDCARB "
     "wglDestroyPbufferARB wglQueryPbufferARB"),
    ("WGL_ARB_render_texture", "W", "wglBindTexImageARB wglReleaseTexImageARB wglSetPbufferAttribARB"),
    ("WGL_ARB_make_current_read", "W", "wglMakeContextCurrentARB wglGetCurrentReadDCARB"),
    ("WGL_ARB_pixel_format", "W", "wglGetPixelFormatAttrib{i,f}vARB wglChoosePixelFormatARB"),
    ("WGL_EXT_swap_control", "W", "wgl{Swap,GetSwap}IntervalEXT"),
    ("GL_ARB_multitexture", "G", "glActiveTextureARB glClientActiveTextureARB "
     "glMultiTexCoord{1,2,3,4}{d,f,i,s}[v]ARB"),
    ("GL_ARB_transpose_matrix", "G", "gl{Load,Mult}TransposeMatrix{f,d}ARB"),
    ("GL_ARB_multisample", "G", "glSampleCoverageARB"),
    ("GL_ARB_texture_env_add", "G", ""),
    ("GL_ARB_texture_cube_map", "G", ""),
    ("GL_ARB_texture_compression", "G", "glCompressedTexImage{1,2,3}DARB "
     "glCompressedTexSubImage{1,2,3}DARB glGetCompressedTexImageARB"),
    ("GL_ARB_texture_border_clamp", "G", ""),
    ("GL_ARB_point_parameters", "G", "glPointParameterf[v]ARB"),
    ("GL_ARB_vertex_blend", "G", "glWeight{b,s,i,f,d,ub,us,ui}vARB glWeightPointerARB glVertexBlendARB"),
    ("GL_ARB_texture_env_combine", "G", ""),
    ("GL_ARB_texture_env_crossbar", "G", ""),
    ("GL_ARB_texture_env_dot3", "G", ""),
    ("GL_ARB_depth_texture", "G", ""),
    ("GL_ARB_shadow", "G", ""),
    ("GL_ARB_shadow_ambient", "G", ""),
    ("GL_ARB_window_pos", "G", "glWindowPos{2,3}{d,f,i,s}[v]ARB"),
    ("GL_ARB_vertex_program", "G", "glVertexAttrib{1,2,3,4}{s,f,d}[v]ARB glVertexAttrib4NubARB "
     "glVertexAttrib4{i,b,ub,us,ui}vARB glVertexAttrib4N{b,s,i,ub,us,ui}vARB "
     "glVertexAttribPointerARB gl{Enable,Disable}VertexAttribArrayARB "
     "glGetVertexAttrib{d,f,i}vARB glGetVertexAttribPointervARB " + PROGRAM),
    ("GL_ARB_fragment_program", "G", PROGRAM),
    ("GL_ARB_point_sprite", "G", ""),
    ("GL_EXT_vertex_array", "G", "glArrayElementEXT glDrawArraysEXT "
     "gl{Vertex,Normal,Color,Index,TexCoord,EdgeFlag}PointerEXT glGetPointervEXT"),
    ("GL_EXT_compiled_vertex_array", "G", "gl{Lock,Unlock}ArraysEXT"),
    ("GL_EXT_texture_object", "G", "gl{Gen,Delete,Prioritize}TexturesEXT glBindTextureEXT "
     "glAreTexturesResidentEXT glIsTextureEXT"),
    ("GL_EXT_fog_coord", "G", "glFogCoord{f,d}[v]EXT glFogCoordPointerEXT"),
    ("GL_EXT_secondary_color", "G", "glSecondaryColor3{f,d,b,s,i,ub,us,ui}[v]EXT "
     "glSecondaryColorPointerEXT"),
    ("GL_EXT_draw_range_elements", "G", "glDrawRangeElementsEXT"),
    ("GL_EXT_texture3D", "G", "glTexImage3DEXT glTexSubImage3DEXT glCopyTexSubImage3DEXT"),
    ("GL_EXT_point_parameters", "G", "glPointParameterf[v]EXT"),
    ("GL_EXT_vertex_shader", "G", "gl{Begin,End}VertexShaderEXT glBindVertexShaderEXT "
     "glGenVertexShadersEXT glDeleteVertexShaderEXT glShaderOp{1,2,3}EXT glSwizzleEXT "
     "glWriteMaskEXT gl{Insert,Extract}ComponentEXT glGenSymbolsEXT glSetInvariantEXT "
     "glSetLocalConstantEXT glVariant{b,s,i,f,d,ub,us,ui}vEXT glVariantPointerEXT "
     "gl{Enable,Disable}VariantClientStateEXT glBind{Light,Material,TexGen,TextureUnit}ParameterEXT "
     "glBindParameterEXT glIsVariantEnabledEXT glGetVariant{Boolean,Integer,Float,Pointer}vEXT "
     "glGetInvariant{Boolean,Integer,Float}vEXT glGetLocalConstant{Boolean,Integer,Float}vEXT"),
    ("GL_EXT_blend_minmax", "G", "glBlendEquationEXT"),
    ("GL_EXT_blend_color", "G", "glBlendColorEXT"),
    ("GL_ARB_shader_objects", "G", "glDeleteObjectARB glGetHandleARB glDetachObjectARB "
     "glCreateShaderObjectARB glShaderSourceARB glCompileShaderARB glCreateProgramObjectARB "
     "glAttachObjectARB glLinkProgramARB glUseProgramObjectARB glValidateProgramARB "
     "glUniform{1,2,3,4}{f,i}[v]ARB glUniformMatrix{2,3,4}fvARB glGetObjectParameter{f,i}vARB "
     "glGetInfoLogARB glGetAttachedObjectsARB glGetUniformLocationARB glGetActiveUniformARB "
     "glGetUniform{f,i}vARB glGetShaderSourceARB"),
    ("GL_ARB_vertex_shader", "G", "glBindAttribLocationARB glGetActiveAttribARB glGetAttribLocationARB"),
    ("GL_ARB_fragment_shader", "G", ""),
]


def expand(pattern):
    parts = re.split(r"(\{[^}]*\}|\[[^\]]*\])", pattern)
    choices = []
    for p in parts:
        if p.startswith("{"):
            choices.append(p[1:-1].split(","))
        elif p.startswith("["):
            choices.append(["", p[1:-1]])
        else:
            choices.append([p])
    return ["".join(c) for c in itertools.product(*choices)]


def names(text):
    out = []
    for word in text.split():
        out.extend(expand(word))
    return out


GL_H = open("/usr/include/GL/gl.h").read()


def proc_type(name):
    """The registry's pointer type; Mesa's <GL/gl.h> declares some 1.3 functions without one."""
    if not name.startswith("wgl") and re.search(r"APIENTRY\s+" + name + r"\s*\(", GL_H):
        return f"decltype(&::{name})"
    return "PFN" + name.upper() + "PROC"


def main():
    print("// Generated by render/gl/GenerateExtensionTable.py; do not edit.")
    print("// NC_ENTRY(name, type): every entry-point variable once.")
    print("// NC_GROUP_BEGIN(group) NC_GROUP_ENTRY(name)... NC_GROUP_END(): the entry points of each")
    print("// group; NC_ROW(extension, where): the extensions, tested in N (none), W (WGL) or G (GL).")
    seen = []
    for n in names(GL13) + names(GL12):
        if n not in seen:
            seen.append(n)
    for _, _, text in GROUPS:
        for n in names(text):
            if n not in seen:
                seen.append(n)
    print("#ifdef NC_ENTRY")
    for n in seen:
        print(f"NC_ENTRY({n}, {proc_type(n)})")
    print("#endif")
    print("#ifdef NC_GROUP_BEGIN")
    rows = [("GL12", "V", names(GL12)), ("GL13", "V", names(GL13))]
    rows += [(ext, where, names(text)) for ext, where, text in GROUPS]
    for ext, where, entries in rows:
        print(f"NC_GROUP_BEGIN({ext})")
        for n in entries:
            print(f"NC_GROUP_ENTRY({n})")
        print("NC_GROUP_END()")
    print("#endif")
    print("#ifdef NC_ROW")
    for ext, where, _ in rows[2:]:
        print(f"NC_ROW({ext}, {where})")
    print("#endif")

main()
