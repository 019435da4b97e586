// The yardstick for bench/window_timing.sh: a plain GLFW + OpenGL ES 3 window that draws 636
// textured cubes (the largest board) in one instanced call. Still: it draws once, then sleeps in
// glfwWaitEvents until closed. Busy (--busy): it turns the cubes every frame at the display's
// rate, the cost of a frame that changes everything. It prints "window: open" once the window is
// mapped and its context current, as the game does.
//   orbitpairs_reference [--busy] [--size WxH]

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Builds everything once and then only redraws it. The entry point opens the window, fills one
// buffer with the mesh from Cube and another with a position and face number per cube, and uploads
// the shaders, the texture from Atlas and the matrix from ViewProjection. After that a frame
// changes a single uniform, the turn angle. All GL calls depend on the context being made current
// first, and the setup relies on bindings staying in place until the loop ends. Signals reach the
// loop through one flag.
constexpr int kCubes = 636;
// The 8 by 8 grid is also written into the vertex shader as 8.0 and into Atlas as 128 pixels a
// tile, so a change of layout has to be made in all three places.
constexpr int kAtlas = 1024;  // 8 x 8 faces of 128 pixels

// A signal handler may do very little; writing a flag of this type is allowed, and the main loop
// reads it to leave normally and close the window.
volatile std::sig_atomic_t g_stop = 0;
void Stop(int) {
    g_stop = 1;
}

// The text must begin with #version right after the bracket, since GLSL ES 3.00 accepts nothing
// before it, not even a newline. The turn is applied after a cube's place is added, so the whole
// block rotates about the vertical axis as one. Face 13 picks tile column 5, row 1, giving u from
// 5/8 to 6/8 and v from 1/8 to 2/8.
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iPlace;  // xyz, face index
uniform mat4 uViewProjection;
uniform float uTurn;
out vec3 vNormal;
out vec2 vUv;
void main() {
    float c = cos(uTurn), s = sin(uTurn);
    mat3 turn = mat3(c, 0.0, -s, 0.0, 1.0, 0.0, s, 0.0, c);
    vNormal = turn * aNormal;
    float face = iPlace.w;
    vUv = (vec2(mod(face, 8.0), floor(face / 8.0)) + aUv) / 8.0;
    gl_Position = uViewProjection * vec4(turn * (aPosition * 0.45 + iPlace.xyz), 1.0);
}
)";

// Light runs from 0.6 on faces turned away to 1.0 on faces square to the light. The direction is
// fixed while the normals turn, so the shading changes as the block rotates.
const char* const kFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    float light = 0.6 + 0.4 * max(dot(n, normalize(vec3(0.3, 0.8, 0.5))), 0.0);
    outColor = vec4(texture(uTexture, vUv).rgb * light, 1.0);
}
)";

// The vertex shader fixes its attribute locations 0 to 3 itself, so nothing is bound by name here;
// the pointers set up in main must use the same numbers.
GLuint Program() {
    const auto compile = [](GLenum type, const char* source) {
        const GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        return s;
    };
    const GLuint p = glCreateProgram();
    glAttachShader(p, compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(p, compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(p);
    return p;
}

// A unit cube: 24 vertices (position, normal, uv), 36 indices.
void Cube(std::vector<float>& vertices, std::vector<unsigned>& indices) {
    // Each normal doubles as the centre of its face, so corners lie at -1 or 1 on each axis. The
    // shader's factor of 0.45 brings the edge from 2 down to 0.9, which leaves a gap of 0.1
    // between cubes placed one unit apart.
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        const float* d = n[f];
        const float u[3] = {d[1] + d[2], d[0], 0};  // two axes across the face
        const float v[3] = {0, d[2], d[0] + d[1]};
        // Eight floats make a vertex, so the second face, starting after 32 floats, has base 4.
        const auto base = static_cast<unsigned>(vertices.size() / 8);
        // The corners go round the face in order, so the two triangles share the diagonal from
        // corner 0 to corner 2. On the +x face, corner 0 is (1, -1, -1) with uv (0, 0) and corner
        // 2 is (1, 1, 1) with uv (1, 1).
        for (int k = 0; k < 4; ++k) {
            const float a = (k == 1 || k == 2) ? 1.0f : -1.0f;
            const float b = k >= 2 ? 1.0f : -1.0f;
            for (int i = 0; i < 3; ++i) vertices.push_back(d[i] + a * u[i] + b * v[i]);
            vertices.insert(vertices.end(), {d[0], d[1], d[2], (a + 1) * 0.5f, (b + 1) * 0.5f});
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// Faces of plain colours with a darker frame, mip-mapped as the game's atlas is.
GLuint Atlas() {
    std::vector<unsigned char> pixels(static_cast<size_t>(kAtlas) * kAtlas * 4);
    for (int y = 0; y < kAtlas; ++y)
        for (int x = 0; x < kAtlas; ++x) {
            // Tiles count along a row first: pixel (700, 130) is in column 5 of row 1, face 13.
            const int face = (y / 128) * 8 + x / 128;
            const bool edge = x % 128 < 8 || x % 128 >= 120 || y % 128 < 8 || y % 128 >= 120;
            unsigned char* p = &pixels[(static_cast<size_t>(y) * kAtlas + x) * 4];
            // The remainder keeps each channel between 120 and 249, inside a byte and brighter
            // than the frame. Face 5 gets red 120 + 185 % 130 = 175.
            p[0] = static_cast<unsigned char>(edge ? 60 : 120 + (face * 37) % 130);
            p[1] = static_cast<unsigned char>(edge ? 60 : 120 + (face * 59) % 130);
            p[2] = static_cast<unsigned char>(edge ? 70 : 120 + (face * 83) % 130);
            p[3] = 255;
        }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlas, kAtlas, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Has to follow the upload of level 0, from which the smaller levels are made; the minifying
    // filter below samples them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

// Perspective from above and in front, looking at the origin, column-major.
void ViewProjection(float aspect, float out[16]) {
    // Half of a 50 degree vertical field, giving about 2.14. Only the x scale is divided by the
    // aspect, so a wider window shows more at the sides and the same height.
    const float f = 1.0f / std::tan(0.5f * 50.0f * 3.14159265f / 180.0f);
    const float nearZ = 0.5f;
    const float farZ = 100.0f;
    // Written column by column. The -1 copies the negated eye depth into w for the perspective
    // divide; depth 0.5 in front then maps to -1 and depth 100 to 1.
    const float proj[16] = {f / aspect,
                            0,
                            0,
                            0,
                            0,
                            f,
                            0,
                            0,
                            0,
                            0,
                            (farZ + nearZ) / (nearZ - farZ),
                            -1,
                            0,
                            0,
                            2 * farZ * nearZ / (nearZ - farZ),
                            0};
    // Eye at (0, 14, 18) looking at the origin.
    const float ez = 18.0f;
    const float ey = 14.0f;
    const float len = std::sqrt(ey * ey + ez * ez);
    const float fy = -ey / len;
    const float fz = -ez / len;  // forward (0, fy, fz)
    const float view[16] = {1, 0, 0, 0, 0, -fz, fy, 0, 0, fy, -fz, 0, 0, -(-fz * ey + fy * ez), -(fy * ey - fz * ez),
                            1};
    // Computes proj * view, so the view is applied first. Both inputs and the result index as
    // column * 4 + row, which is why the upload passes GL_FALSE for transpose.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += proj[k * 4 + r] * view[c * 4 + k];
            out[c * 4 + r] = sum;
        }
}

}  // namespace

int main(int argc, char** argv) {
    bool busy = false;
    int width = 540;
    int height = 960;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--busy") == 0) {
            busy = true;
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
        } else {
            std::fprintf(stderr, "usage: orbitpairs_reference [--busy] [--size WxH]\n");
            return 2;
        }
    }
    // The final 0 keeps a value the user has already set.
    setenv("XCOMPOSEFILE", "/dev/null", 0);  // as the game does: no compose table to parse
    if (glfwInit() == GLFW_FALSE) return 1;
    // Hints apply to the next window created, and glfwInit resets them, so they belong between the
    // two calls.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* window = glfwCreateWindow(width, height, "reference", nullptr, nullptr);
    if (window == nullptr) return 1;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    std::printf("window: %dx%d open\n", width, height);
    // Output to a pipe is buffered in blocks, so without the flush a waiting script would not see
    // the line until exit.
    std::fflush(stdout);
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);

    std::vector<float> vertices;
    std::vector<unsigned> indices;
    Cube(vertices, indices);
    std::vector<float> places;
    for (int i = 0; i < kCubes; ++i) {
        // A layer holds 12 x 12 cubes, so 636 fill four layers and put 60 on a fifth. Cube 150
        // lands in layer 1 at x 6, z 0, which is (0.5, 1, -5.5), with face 46. Subtracting 5.5
        // centres the block on the axis it turns about.
        const int layer = i / 144;
        const int x = i % 12;
        const int z = (i / 12) % 12;
        places.insert(places.end(), {static_cast<float>(x) - 5.5f, static_cast<float>(layer),
                                     static_cast<float>(z) - 5.5f, static_cast<float>(i % 52)});
    }
    GLuint vao = 0;
    GLuint buffers[3] = {};
    glGenVertexArrays(1, &vao);
    glGenBuffers(3, buffers);
    // Bound before the rest because it records the attribute pointers and the index buffer binding
    // that the draw call uses.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        // Sizes are 3, 3 and 2 floats at offsets 0, 3 and 6 in a vertex of eight. The pointer
        // refers to the buffer bound at this moment.
        glVertexAttribPointer(a, a == 2 ? 2 : 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              reinterpret_cast<void*>(static_cast<size_t>(a * 3) * sizeof(float)));
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(places.size() * sizeof(float)), places.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Advances the place once per cube instead of once per vertex.
    glVertexAttribDivisor(3, 1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);

    const GLuint program = Program();
    glUseProgram(program);
    // The texture stays bound to unit 0, the default, which is the unit the sampler is given next.
    Atlas();
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    const GLint turn = glGetUniformLocation(program, "uTurn");
    float viewProjection[16];
    ViewProjection(static_cast<float>(width) / static_cast<float>(height), viewProjection);
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE, viewProjection);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);

    const auto draw = [&](float angle) {
        glViewport(0, 0, width, height);
        glClearColor(0.1f, 0.12f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUniform1f(turn, angle);
        // The null pointer is an offset of 0 into the bound index buffer. One call draws 12
        // triangles for each cube, 7632 in all.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr, kCubes);
        glfwSwapBuffers(window);
    };
    // In still mode this is the only frame drawn.
    draw(0.0f);
    const auto start = std::chrono::steady_clock::now();
    while (glfwWindowShouldClose(window) == GLFW_FALSE && g_stop == 0) {
        if (!busy) {
            glfwWaitEventsTimeout(0.5);  // wakes to see a signal
            continue;
        }
        glfwPollEvents();
        const auto frameStart = std::chrono::steady_clock::now();
        // The angle follows elapsed time, not a frame count, so slow frames do not slow the turn:
        // 0.3 radians a second, about 21 seconds a revolution.
        draw(std::chrono::duration<float>(frameStart - start).count() * 0.3f);
        // 60 Hz, as the game paces itself where the swap does not wait for the display.
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
