module VSRC (P, N);
inout P;
inout N;
endmodule

module RES (\1 , \2 );
inout \1 ;
inout \2 ;
endmodule

module CAP (\1 , \2 );
inout \1 ;
inout \2 ;
endmodule

module \7400  (A_A, B_A, Y_A, A_B, B_B, Y_B, A_C, B_C, Y_C, A_D, B_D, Y_D);
input A_A;
input B_A;
output Y_A;
input A_B;
input B_B;
output Y_B;
input A_C;
input B_C;
output Y_C;
input A_D;
input B_D;
output Y_D;
endmodule


module DEF2(A, Y, P, D0, D1, D2, D3, E1);
output A;
output Y;
output P;
output D0;
output D1;
output D2;
output D3;
output E1;


wire \0 ;
wire IN;
wire NY;
wire OUT;
VSRC V1(.P(IN), .N(\0 )
);
RES R1(.\1 (IN), .\2 (OUT)
);
RES R2(.\1 (OUT), .\2 (\0 )
);
CAP C1(.\1 (OUT), .\2 (\0 )
);
\7400  IC1(.A_A(IN), .B_A(OUT), .Y_A(NY), .A_B(NY)
);
endmodule

module DEF1(A, Y, P, D0, D1, D2, D3, E1);
output A;
output Y;
output P;
output D0;
output D1;
output D2;
output D3;
output E1;


wire \0 ;
wire IN;
wire N7;
wire N8;
wire NY;
wire OUT;
wire VCC;
VSRC V1(.P(IN), .N(\0 )
);
RES R1(.\1 (IN), .\2 (OUT)
);
RES R2(.\1 (OUT), .\2 (\0 )
);
CAP C1(.\1 (OUT), .\2 (\0 )
);
\7400  IC1(.A_A(IN), .B_A(OUT), .Y_A(NY), .A_B(NY)
);
DEF2 U1 (.A(A), .Y(N7), .P(VCC), .D0(D0), .D1(D1), .D2(D2), .D3(D3));
DEF2 U2 (.A(N7), .Y(N8), .P(VCC), .D0(D0), .D1(D1), .D2(D2), .D3(D3));
DEF2 U3 (.A(N8), .Y(Y), .P(VCC), .D0(D0), .D1(D1), .D2(D2), .D3(D3));
endmodule

module board_hierarchy(A, D0, D1, D2, D3, Y);
output A;
output D0;
output D1;
output D2;
output D3;
output Y;


wire \0 ;
wire IN;
wire NY;
wire OUT;
wire VCC;
VSRC V1(.P(IN), .N(\0 )
);
RES R1(.\1 (IN), .\2 (OUT)
);
RES R2(.\1 (OUT), .\2 (\0 )
);
CAP C1(.\1 (OUT), .\2 (\0 )
);
\7400  IC1(.A_A(IN), .B_A(OUT), .Y_A(NY), .A_B(NY)
);
DEF1 U1 (.A(A), .Y(Y), .P(VCC), .D0(D0), .D1(D1), .D2(D2), .D3(D3));
endmodule
